#!/usr/bin/env python3
"""The end of the test command: for each part, how many tests passed and which failed, read
from ctest's closing lines in the part's log; then one line over all parts.

    test-summary.py NAME STATUS LOG SECONDS [NAME STATUS LOG SECONDS...]

STATUS is the part's exit status, SECONDS how long it took. A part that failed before ctest gave its closing lines
(a build error, say) counts as one failure. Exits 1 when anything failed.
"""

import re
import sys

_COUNTS = re.compile(r"^\d+% tests passed, (\d+) tests? failed out of (\d+)")
_FAILED = re.compile(r"^\s*\d+ - (.+?) \((.+)\)$")


def read_part(log):
    """(passed, failed, failed names) from a ctest log, or None when ctest did not finish."""
    counts, failed, listing = None, [], False
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            match = _COUNTS.match(line)
            if match:
                counts, failed, listing = match.groups(), [], False
            elif line.startswith("The following tests FAILED:"):
                listing = True
            elif listing:
                found = _FAILED.match(line)
                if found:
                    failed.append("%s (%s)" % found.groups())
                elif not line.startswith("Errors while running CTest"):  # ctest's stderr
                    listing = False
    if counts is None:
        return None
    failures, total = int(counts[0]), int(counts[1])
    if len(failed) < failures:
        failed.append("%d more, not named in the log" % (failures - len(failed)))
    return total - failures, failures, failed


def main(arguments):
    if not arguments or len(arguments) % 4:
        sys.exit(__doc__)
    passed = failed = 0
    print()
    for name, status, log, seconds in zip(*[iter(arguments)] * 4):
        took = "%d min %02d s" % divmod(int(seconds), 60)
        part = read_part(log)
        if part is None:
            print("%s (%s): did not reach the end of its tests (exit status %s); see above"
                  % (name, took, status))
            failed += 1
            continue
        good, failures, bad = part
        if not failures and status != "0":
            failures, bad = 1, ["its command (exit status %s)" % status]
        passed += good
        failed += failures
        print("%s (%s): %d passed, %d failed%s" % (name, took, good, failures,
                                                 ":" if bad else ""))
        for test in bad:
            print("    " + test)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
