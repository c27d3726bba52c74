#!/usr/bin/env bash
# Runs ctest in the current build directory as the test scripts do, every test's output shown
# when it fails, and its progress lines without the dots that pad each name to the longest:
#   scripts/ctest.sh [CTEST_ARGUMENT...]
# TSVETOGAD_JOBS (default: the number of cores) is how many tests run at once.
set -euo pipefail
ctest --output-on-failure -j "${TSVETOGAD_JOBS:-$(nproc)}" "$@" |
  sed -u -E 's/^( *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]+) \.+ /\1 /'
