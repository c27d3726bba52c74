#!/usr/bin/env python3
"""The end of the test command: for each part, how many tests passed, failed and were
skipped, which failed and which were skipped and why, read from ctest's closing lines in the
part's log and the reasons that scripts/ctest.sh prints after them; then one line over all
parts, "N passed, N failed, N skipped".

    test-summary.py NAME STATUS LOG SECONDS [NAME STATUS LOG SECONDS...]

STATUS is the part's exit status, SECONDS how long it took. A part that failed before ctest
gave its closing lines (a build error, say) counts as one failure. Exits 1 when anything
failed.
"""

import re
import sys

_COUNTS = re.compile(r"^\d+% tests passed, (\d+) tests? failed out of (\d+)")
_LISTED = re.compile(r"^\s*\d+ - (.+?) \((.+)\)$")
_REASONS = "Why the skipped tests were skipped:"  # scripts/skip-reasons.py
_REASON = re.compile(r"^    (.+?): (.*)$")


def read_part(log):
    """(passed, failed, failed names, skipped names with reasons) from a ctest log, or None
    when ctest did not finish."""
    counts, failed, skipped, disabled, reasons, listing = None, [], [], [], {}, None
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\r\n")
            match = _COUNTS.match(line)
            if match:
                counts, failed, skipped, disabled, reasons, listing = (match.groups(), [], [], [],
                                                                       {}, None)
            elif counts is None:
                continue
            elif line.startswith("The following tests FAILED:"):
                listing = "failed"
            elif line.startswith("The following tests did not run:"):
                listing = "not run"
            elif line == _REASONS:
                listing = "reasons"
            elif listing == "reasons" and _REASON.match(line):
                name, reason = _REASON.match(line).groups()
                reasons[name] = reason
            elif listing in ("failed", "not run") and _LISTED.match(line):
                name, how = _LISTED.match(line).groups()
                if listing == "failed":
                    failed.append("%s (%s)" % (name, how))
                elif how == "Skipped":
                    skipped.append(name)
                elif how == "Disabled":  # ctest leaves it out of its count of tests
                    disabled.append(name)
            elif not line.startswith("Errors while running CTest"):  # ctest's stderr
                listing = None
    if counts is None:
        return None
    failures, total = int(counts[0]), int(counts[1])
    if len(failed) < failures:
        failed.append("%d more, not named in the log" % (failures - len(failed)))
    passed = total - failures - len(skipped)
    skipped = ["%s (skipped: %s)" % (name, reasons.get(name, "the reason is not in the log"))
               for name in skipped]
    skipped += ["%s (skipped: disabled, not run in this build)" % name for name in disabled]
    return passed, failures, failed, skipped


def main(arguments):
    if not arguments or len(arguments) % 4:
        sys.exit(__doc__)
    passed = failed = skipped = 0
    print()
    for name, status, log, seconds in zip(*[iter(arguments)] * 4):
        took = "%d min %02d s" % divmod(int(seconds), 60)
        part = read_part(log)
        if part is None:
            print("%s (%s): did not reach the end of its tests (exit status %s); see above"
                  % (name, took, status))
            failed += 1
            continue
        good, failures, bad, missed = part
        if not failures and status != "0":
            failures, bad = 1, ["its command (exit status %s)" % status]
        passed += good
        failed += failures
        skipped += len(missed)
        print("%s (%s): %d passed, %d failed, %d skipped%s"
              % (name, took, good, failures, len(missed), ":" if bad or missed else ""))
        for test in bad + missed:
            print("    " + test)
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
