#!/usr/bin/env bash
# Builds the game and starts it. The champions table BestRes.dat lives in the
# directory this is started from.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" play
cmake -S "$here" -B "$here/build/play" -DCMAKE_BUILD_TYPE=Release \
  -DTSVETOGAD_TESTS=OFF -DTSVETOGAD_BENCH=OFF >/dev/null
cmake --build "$here/build/play" -j "$(nproc)" --target tsvetogad
exec "$here/build/play/src/ui/tsvetogad"
