#!/usr/bin/env python3
"""Says why each skipped test was skipped, read from the JUnit file that ctest wrote
(--output-junit): ctest shows no output of a test that did not fail, so a skip's reason
would otherwise reach no log.

    skip-reasons.py JUNIT

Prints nothing when no test was skipped, else a heading and one line a test:

    Why the skipped tests were skipped:
        FullDisk.ASaveOntoAFullDrive: no small drive named (ctest mounts one)

A GoogleTest case's reason is the message of its GTEST_SKIP; another test's is ctest's own
word for the skip. scripts/test-summary.py reads these lines into its summary.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

HEADING = "Why the skipped tests were skipped:"

# GoogleTest writes "FILE:LINE: Skipped", the message, and then "[  SKIPPED ] NAME (N ms)".
_SKIPPED_AT = re.compile(r"(^|: )Skipped$")
_SKIPPED_END = "[  SKIPPED ]"


def reason_of(output, message):
    """The reason that a test's output gives for its skip, else from ctest's message."""
    reasons, taking = [], None
    for line in output.splitlines():
        line = line.strip()
        if taking is not None:
            if line.startswith(_SKIPPED_END):
                reasons.append(" ".join(taking) or "no reason given")
                taking = None
            elif line:
                taking.append(line)
        elif _SKIPPED_AT.search(line):
            taking = []
    if taking is not None:  # the output was cut short after the reason began
        reasons.append(" ".join(taking) or "no reason given")
    if reasons:
        return "; ".join(reasons)
    return "no reason in its output (ctest: %s)" % (message or "skipped")


def skipped_tests(junit):
    """(name, reason) of each skipped test in a ctest JUnit file, in ctest's order."""
    for case in ElementTree.parse(junit).getroot().iter("testcase"):
        skipped = case.find("skipped")
        if skipped is None:
            continue
        output = case.findtext("system-out") or ""
        yield case.get("name", "?"), reason_of(output, skipped.get("message", ""))


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__)
    try:
        if os.path.getsize(arguments[0]) == 0:
            return 0  # ctest ran no test, so it wrote nothing
        skipped = list(skipped_tests(arguments[0]))
    except FileNotFoundError:
        return 0
    except ElementTree.ParseError as error:
        print("skip-reasons.py: ctest's JUnit file cannot be read: %s" % error, file=sys.stderr)
        return 0
    if skipped:
        print(HEADING)
        for name, reason in skipped:
            print("    %s: %s" % (name, reason))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
