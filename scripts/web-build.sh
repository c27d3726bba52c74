#!/usr/bin/env bash
# Builds the game for the browser (Release, no tests) into a build folder, default build/web,
# installing what is missing first; or names the folder of static files the build made:
#   scripts/web-build.sh [BUILD_DIR]
#   scripts/web-build.sh --folder [BUILD_DIR]   prints the folder that holds index.html,
#                                               tsvetogad.js and tsvetogad.wasm
# play.sh --web, package.sh and the browser benchmark build through it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

folder_of() {
  local wasm
  # The program's folder is where the build put tsvetogad.wasm, with the page beside it.
  while IFS= read -r wasm; do
    if [ -f "$(dirname "$wasm")/index.html" ] && [ -f "$(dirname "$wasm")/tsvetogad.js" ]; then
      dirname "$wasm"
      return
    fi
  done < <(find "$1" -name tsvetogad.wasm -not -path '*/CMakeFiles/*' | sort)
  echo "web-build: no tsvetogad.wasm with index.html beside it in $1" >&2
  return 1
}

if [ "${1:-}" = --folder ]; then
  folder_of "$(realpath -m "${2:-$here/build/web}")"
  exit
fi
build=$(realpath -m "${1:-$here/build/web}")
"$here/scripts/setup.sh" web >&2
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTSVETOGAD_TESTS=OFF \
  -DTSVETOGAD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${TSVETOGAD_JOBS:-$(nproc)}" --target tsvetogad >&2
folder_of "$build" >/dev/null
