#!/usr/bin/env bash
# Builds the headless cores (src/game, src/champions) and their tests as Windows programs
# with mingw-w64, and runs every test under wine64 as on a Russian Windows (ANSI code page
# 1251, a comma as decimal separator), in a wine prefix of its own that is removed
# afterwards. No display is needed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/windows"
"$here/scripts/setup.sh" windows

# Debian keeps wine64 and its server out of PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tsvetogad-windows.XXXXXX")
export WINEPREFIX="$scratch/wine"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export WINEDEBUG=-all DISPLAY=

# Wine takes its code page and regional settings from the locale it is started in, and the
# encoding of file names from the same locale, which must exist for that: Cyrillic names
# fail under a locale that glibc does not know. A private copy spares the system's list.
russian=(LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8)
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
  mkdir "$scratch/locale"
  # Exit status 1 only warns; the locale is there all the same.
  localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" || [ $? -eq 1 ]
  russian+=(LOCPATH="$scratch/locale")
fi

# One server, and the system processes that wine starts beside the first program, stay up
# for all test programs: a program that starts while the server of the one before shuts down
# may fail to start. They are started here, so that they hold no test program's output
# open. The prefix is made here too, not by several test programs at once.
mkdir "$WINEPREFIX"
"$wineserver" -p
if ! "$wine64" wineboot --init >"$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log" >&2
  exit 1
fi

cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_UI=OFF -DTSVETOGAD_BENCH=OFF >/dev/null
# Building lists each program's test cases, which runs it under wine already.
cmake --build "$build" -j "$(nproc)"
cd "$build"
env "${russian[@]}" ctest --output-on-failure -j "$(nproc)"
