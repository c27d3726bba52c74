#!/usr/bin/env bash
# Builds everything and runs every test: the headless cores, the windows on Qt's
# offscreen platform, and the player's-eye tests of the real program under Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" test
cmake -S "$here" -B "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build/test" -j "$(nproc)"
cd "$here/build/test"
ctest --output-on-failure -j "$(nproc)"
