#!/usr/bin/env bash
# Builds the whole game and all its tests as Windows programs with mingw-w64 (the windows on
# their Win32 back end), and runs every test under wine64 as on a Russian Windows (ANSI code
# page 1251, a comma as decimal separator), in a wine prefix of its own that is removed
# afterwards. The windows are shown on a private Xvfb display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/windows"
"$here/scripts/setup.sh" windows

# Debian keeps wine64 and its server out of PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tsvetogad-windows.XXXXXX")
export WINEPREFIX="$scratch/wine"
xvfb=
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
export WINEDEBUG=-all

# A display of its own, on the first number from 90 on that no other X server holds: a
# display shared with another program would mix its windows with the tests'.
for number in $(seq 90 399); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$number" ]; then
    export DISPLAY=":$number"
    break
  fi
  xvfb=
done
if [ -z "$xvfb" ]; then
  echo "no free display for Xvfb" >&2
  exit 1
fi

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

# The prefix is made first, and its first server left to end: a server kept up from the
# start goes on with two service managers, and COM then waits ten seconds in every program
# for a service that never starts.
mkdir "$WINEPREFIX"
if ! env "${russian[@]}" "$wine64" wineboot --init >"$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log" >&2
  exit 1
fi
"$wineserver" -w
# Then one server, and the system processes that wine starts beside the first program, stay
# up for all test programs: a program that starts while the server of the one before shuts
# down may fail to start. They are started here, so that they hold no test program's output
# open.
"$wineserver" -p
# Xvfb has no window manager. Windows that wine leaves to one wait two seconds for it at
# every hiding; unmanaged, wine draws their frames itself, as Windows does.
env "${russian[@]}" "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
  >/dev/null 2>&1

cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_BENCH=OFF >/dev/null
# Building lists each program's test cases, which runs it under wine already.
cmake --build "$build" -j "$(nproc)"
cd "$build"
env "${russian[@]}" ctest --output-on-failure -j "$(nproc)"
