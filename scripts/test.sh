#!/usr/bin/env bash
# Builds everything and runs every test: the headless cores, the windows on Qt's
# offscreen platform, and the player's-eye tests of the real program under Xvfb.
#   scripts/test.sh --windows   then also builds the headless cores for Windows and runs
#                               their tests under wine (scripts/test-windows.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
windows=no
for argument in "$@"; do
  case $argument in
    --windows) windows=yes ;;
    *) echo "usage: $0 [--windows]" >&2; exit 2 ;;
  esac
done
"$here/scripts/setup.sh" test
cmake -S "$here" -B "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build/test" -j "$(nproc)"
cd "$here/build/test"
ctest --output-on-failure -j "$(nproc)"
if [ "$windows" = yes ]; then
  "$here/scripts/test-windows.sh"
fi
# The whole suite once more under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# (about five more minutes on two cores); TSVETOGAD_SANITIZED=0 leaves it out of a quick run.
if [ "${TSVETOGAD_SANITIZED:-1}" != 0 ]; then
  "$here/scripts/test-sanitized.sh"
fi
