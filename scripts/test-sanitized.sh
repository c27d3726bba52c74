#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite with them, the widget tests on Qt's offscreen platform included:
#   scripts/test-sanitized.sh [CTEST_ARGUMENT...]   e.g. -R Series
# The sanitizers' settings, and the few leaks of system libraries that are let pass, come
# from tests/sanitizers.cmake, which ctest reads in this build.
# TSVETOGAD_JOBS (default: the number of cores) is how many compilers and tests run at once,
# tests four at the least (scripts/ctest.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/sanitize"
jobs=${TSVETOGAD_JOBS:-$(nproc)}
"$here/scripts/setup.sh" test
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}  # for a new build directory (scripts/test.sh)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_SANITIZE=ON -DTSVETOGAD_WERROR=ON \
  -DTSVETOGAD_BENCH=OFF >/dev/null
export TSVETOGAD_JOBS=$jobs
cmake --build "$build" -j "$jobs"
cd "$build"
"$here/scripts/ctest.sh" "$@"
