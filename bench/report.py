#!/usr/bin/env python3
"""The table of bench/run-benchmarks.sh, from the samples it left in a directory:

    report.py SAMPLES_DIR RUNS [GAME_EXE REFERENCE_EXE]

startup-{game,reference}.txt  one start-up a line: milliseconds, VmRSS kB, PSS kB
press-3000.txt, periods-1000.txt, presses.txt, press-1000.txt
                              one press a line (pixelprobe press): colour, key to painted,
                              key to neutral, in ms; "# step S" gives the probe's look step
idle-3000.txt, idle-1000.txt  how late bare waits of that length ended, ms
timer-alone.txt               the display timer timed by itself (Windows only)
With the two Windows programs given, their file sizes are a row too.

The targets: start-up within 1.05 and resident memory within 1.03 of the reference on Linux;
on Windows, where the game carries its C++ runtime in its own file, start-up within 1.10 and
resident memory within 1.05; the proportional memory (PSS) within 1.10 on both.
"""

import collections
import os
import statistics
import sys


def rows_of(path):
    with open(path) as lines:
        return [line.split() for line in lines if line.strip() and not line.startswith("#")]


def column(path, number):
    """The numbers of a column, counted from 1, of the lines that are no comments."""
    return [float(fields[number - 1]) for fields in rows_of(path)]


def period_errors(path, period, from_paint=False):
    """|measured - set| of each period; the period starts at the key press, or at the paint."""
    return [abs(float(f[2]) - (float(f[1]) if from_paint else 0) - period)
            for f in rows_of(path)]


def farthest(path, period):
    """The period farthest from the set one, early or late; the last of equals."""
    far, worst = None, None
    for value in column(path, 3):
        distance = abs(value - period)
        if worst is None or distance >= worst:
            worst, far = distance, value
    return far


def step_of(path):
    with open(path) as lines:
        for line in lines:
            if line.startswith("# step"):
                return float(line.split()[2])
    raise ValueError("no step in " + path)


def one(value):
    return "%.1f" % value


class Table:
    FORMAT = "%-36s %10s %10s %11s %7s %5s"

    def __init__(self):
        print(self.FORMAT % ("figure", "reference", "game", "ratio/error", "target", "met?"))

    def row(self, figure, reference, game, shown, value, target):
        """A figure, its reference, the game's, the ratio or error shown, and the value held
        to the target."""
        print(self.FORMAT % (figure, reference, game, shown, "<= " + target,
                             "yes" if value <= float(target) else "NO"))


def main(arguments):
    if len(arguments) not in (2, 4):
        sys.exit(__doc__)
    samples, runs = arguments[0], int(arguments[1])

    def path(name):
        return os.path.join(samples, name)

    def startup(number, program):
        return statistics.median(column(path("startup-%s.txt" % program), number))

    windows = len(arguments) == 4
    table = Table()
    ratio = round(startup(1, "game") / startup(1, "reference"), 2)
    table.row("start-up, median of %d (ms)" % runs, one(startup(1, "reference")),
              one(startup(1, "game")), "%.2f" % ratio, ratio, "1.10" if windows else "1.05")
    for number, name, target in ((2, "VmRSS", "1.05" if windows else "1.03"),
                                 (3, "PSS", "1.10")):
        ratio = round(startup(number, "game") / startup(number, "reference"), 2)
        table.row("memory %s, median (MiB)" % name, one(startup(number, "reference") / 1024),
                  one(startup(number, "game") / 1024), "%.2f" % ratio, ratio, target)
    if windows:
        size, reference = (os.path.getsize(p) / 1e6 for p in arguments[2:])
        table.row("file, Release, stripped (MB)", "%.2f" % reference, "%.2f" % size, "-",
                  round(size, 2), "2")
    for period, log in ((3000, "press-3000.txt"), (1000, "periods-1000.txt")):
        count = len(rows_of(path(log)))
        error = statistics.median(period_errors(path(log), period))
        table.row("key to neutral, median of %d (ms)" % count, period,
                  one(statistics.median(column(path(log), 3))), one(error), error, "5")
        error = max(period_errors(path(log), period))
        table.row("key to neutral, worst of %d (ms)" % count, period,
                  one(farthest(path(log), period)), one(error), error, "16")
    presses = column(path("presses.txt"), 2)
    table.row("key to painted, worst of %d (ms)" % len(presses),
              "look " + one(step_of(path("press-1000.txt"))), one(max(presses)), "-",
              max(presses), "16")

    colours = collections.Counter(fields[0] for fields in rows_of(path("press-1000.txt")))
    print()
    print('The reference of a display row is the set time and its error |measured - set|, '
          'timed from\nthe key press; "look" is the probe\'s step, the time between two '
          'looks at the pixel: every\ntime here is late by up to one step.')
    print("key to painted, median of the same presses: %s ms" % one(statistics.median(presses)))
    print("a bare poll() of 3000 ms ends %s ms late, of 1000 ms %s ms (median of 10)" % (
        one(statistics.median(column(path("idle-3000.txt"), 1))),
        one(statistics.median(column(path("idle-1000.txt"), 1)))))
    print("painted to neutral (the period as the player sees it), median error: %s ms at "
          "3000, %s ms at 1000" % (
              one(statistics.median(period_errors(path("press-3000.txt"), 3000, True))),
              one(statistics.median(period_errors(path("periods-1000.txt"), 1000, True)))))
    print("colours shown: " + " ".join("%d %s" % (count, colour)
                                       for colour, count in sorted(colours.items())))
    if os.path.exists(path("timer-alone.txt")):
        with open(path("timer-alone.txt")) as lines:
            for line in lines:
                print("the display timer alone, " + line.rstrip("\n"))


if __name__ == "__main__":
    main(sys.argv[1:])
