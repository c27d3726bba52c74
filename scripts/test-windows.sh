#!/usr/bin/env bash
# Builds the whole game and all its tests as Windows programs with mingw-w64 (the windows on
# their Win32 back end), and runs every test under wine64 as on a Russian Windows (ANSI code
# page 1251, a comma as decimal separator):
#   scripts/test-windows.sh [CTEST_ARGUMENT...]   e.g. -R ValueLabel, or -L e2e
# The window tests run on several private Xvfb displays at once, one test to a display at a
# time, each display with a wine prefix and a server of its own (tests/e2e/winesession.py),
# so that no window of one test takes the focus from another's: four displays, as many as
# ctest runs tests at the least. The player's-eye tests (tests/e2e) start displays and
# prefixes of their own.
# TSVETOGAD_JOBS (default: the number of cores) is how many compilers run at once, and how
# many tests, four at the least (scripts/ctest.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/windows"
jobs=${TSVETOGAD_JOBS:-$(nproc)}
"$here/scripts/setup.sh" windows
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}  # for a new build directory (scripts/test.sh)

displays=4
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DTSVETOGAD_BENCH=OFF >/dev/null  # line tables only, as the Linux part (scripts/test.sh)
# Building lists each program's test cases, which runs it under wine already: the build too
# runs inside the displays' session, on its first display. The session's displays and
# prefixes take some twenty seconds to come up, mostly in waiting for wine; meanwhile the
# game's libraries, which need no wine, are compiled here, and the session's build goes on
# from them once they are (their exit status comes through a pipe, which never waits on
# time; opened here for reading too, it takes the status also when the session has ended).
export TSVETOGAD_BUILD=$build TSVETOGAD_JOBS=$jobs TSVETOGAD_CTEST=$here/scripts/ctest.sh
export TSVETOGAD_LIBRARIES_BUILT
TSVETOGAD_LIBRARIES_BUILT=$(mktemp -u "${TMPDIR:-/tmp}/tsvetogad-windows.XXXXXX")
mkfifo "$TSVETOGAD_LIBRARIES_BUILT"
trap 'rm -f "$TSVETOGAD_LIBRARIES_BUILT"' EXIT
exec 3<>"$TSVETOGAD_LIBRARIES_BUILT"
python3 -B "$here/tests/e2e/winesession.py" --displays "$displays" -- bash -c '
  set -euo pipefail
  read -r built <"$TSVETOGAD_LIBRARIES_BUILT"
  [ "$built" -eq 0 ] || exit "$built"
  cmake --build "$TSVETOGAD_BUILD" -j "$TSVETOGAD_JOBS"
  cd "$TSVETOGAD_BUILD"
  "$TSVETOGAD_CTEST" --resource-spec-file "$TSVETOGAD_SESSION/resources.json" "$@"
' test-windows "$@" &
session=$!
built=0
cmake --build "$build" -j "$jobs" --target game champions forms windows forms_testing gtest \
  gtest_main gmock || built=$?
echo "$built" >&3
status=0
wait "$session" || status=$?
exit "$status"
