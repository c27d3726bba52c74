#!/usr/bin/env bash
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite with them, the widget tests on Qt's offscreen platform included.
# The sanitizers' settings, and the few leaks of system libraries that are let pass, come
# from tests/sanitizers.cmake, which ctest reads in this build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/sanitize"
"$here/scripts/setup.sh" test
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_SANITIZE=ON -DTSVETOGAD_WERROR=ON \
  -DTSVETOGAD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
