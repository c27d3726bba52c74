#!/usr/bin/env bash
# Runs ctest in the current build directory as the test scripts do, every test's output shown
# when it fails, and its progress lines without the dots that pad each name to the longest:
#   scripts/ctest.sh [CTEST_ARGUMENT...]
# ctest shows nothing of a skipped test but its name; the reason of each skip follows its
# closing lines, read from the JUnit file that ctest writes (scripts/skip-reasons.py).
# TSVETOGAD_JOBS (default: the number of cores) is how many tests run at once, four at the
# least: most of a test's time goes in waiting for its display, the game or wine, so with
# fewer, two cores stood idle for two fifths of the Windows tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TSVETOGAD_JOBS:-$(nproc)}
junit=$(mktemp "${TMPDIR:-/tmp}/tsvetogad-ctest.XXXXXX")
trap 'rm -f "$junit"' EXIT
status=0
ctest --output-on-failure --output-junit "$junit" -j "$((jobs < 4 ? 4 : jobs))" "$@" |
  sed -u -E 's/^( *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]+) \.+ /\1 /' || status=$?
python3 -B "$here/scripts/skip-reasons.py" "$junit" || true
exit "$status"
