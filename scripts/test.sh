#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. the headless cores, the windows on Qt's offscreen platform, and the player's-eye
#      tests of the real program under Xvfb;
#   2. the whole game and its tests built for Windows, run under wine: the cores, the
#      windows on the Win32 back end, tsvetogad.exe played and its packages installed
#      (scripts/test-windows.sh);
#   3. the whole of 1 again under AddressSanitizer, LeakSanitizer and
#      UndefinedBehaviorSanitizer (scripts/test-sanitized.sh).
# On two cores the whole run takes about 21 minutes from a fresh clone, 1 about six of
# them; for a quick run while working,
#   scripts/test.sh --quick   runs only 1.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
quick=no
for argument in "$@"; do
  case $argument in
    --quick) quick=yes ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
  esac
done
"$here/scripts/setup.sh" test
cmake -S "$here" -B "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_WERROR=ON >/dev/null
cmake --build "$here/build/test" -j "$(nproc)"
(cd "$here/build/test" && ctest --output-on-failure -j "$(nproc)")
if [ "$quick" = yes ]; then
  exit 0
fi
"$here/scripts/test-windows.sh"
"$here/scripts/test-sanitized.sh"
