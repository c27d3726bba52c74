#!/usr/bin/env bash
# Runs ctest in the current build directory as the test scripts do, every test's output shown
# when it fails, and its progress lines without the dots that pad each name to the longest:
#   scripts/ctest.sh [CTEST_ARGUMENT...]
# TSVETOGAD_JOBS (default: the number of cores) is how many tests run at once, four at the
# least: most of a test's time goes in waiting for its display, the game or wine, so with
# fewer, two cores stood idle for two fifths of the Windows tests.
set -euo pipefail
jobs=${TSVETOGAD_JOBS:-$(nproc)}
ctest --output-on-failure -j "$((jobs < 4 ? 4 : jobs))" "$@" |
  sed -u -E 's/^( *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]+) \.+ /\1 /'
