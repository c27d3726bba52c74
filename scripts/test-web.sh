#!/usr/bin/env bash
# Builds the game's cores and their tests for the browser, as WebAssembly with Debian's
# emscripten, and runs every test under node; the game's tests run once more in a page of
# Debian's headless Chromium, served on 127.0.0.1 and driven by puppeteer-core
# (game_tests_in_chromium, tests/web/runinchromium.mjs). The windows' tests (tests/ui) run
# on the browser back end, all in one page (windows_in_chromium), each case then told by its
# own name as on the desktop (tests/web/windowcase.mjs). The game itself is played there as a
# player plays it (web_player_*, tests/web/player), its champions table compared with what the
# Linux build's cores, built beside it with this machine's compiler, write:
#   scripts/test-web.sh [CTEST_ARGUMENT...]   e.g. -R CodePage, -R web_player
# The cases of a POSIX system's fifos, devices, other processes and unwritable folders, which a
# browser has none of, are listed as not run, and the windows' cases that a page cannot run
# as skipped with their reasons (tests/web/notinbrowser.cmake).
# TSVETOGAD_JOBS (default: the number of cores) is how many compilers run at once, and how
# many tests, four at the least (scripts/ctest.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/web-test"
jobs=${TSVETOGAD_JOBS:-$(nproc)}
"$here/scripts/setup.sh" web
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}  # for a new build directory (scripts/test.sh)

# The functions' names in the WebAssembly (-g2), for a failure's stack trace, and none of the
# full debugging information, which neither node nor Chromium shows in a trace and which made
# each file a quarter slower to compile and eight times as large to link.
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g2 -DNDEBUG" -DTSVETOGAD_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
"$here/scripts/ctest.sh" "$@"
