#!/usr/bin/env bash
# Builds the whole game and all its tests as Windows programs with mingw-w64 (the windows on
# their Win32 back end), and runs every test under wine64 as on a Russian Windows (ANSI code
# page 1251, a comma as decimal separator), in a wine prefix of its own that is removed
# afterwards. The windows are shown on private Xvfb displays.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/windows"
"$here/scripts/setup.sh" windows

# Debian keeps wine64 and its server out of PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tsvetogad-windows.XXXXXX")
# The window tests run on several displays at once, each display with a wine prefix and a
# server of its own, so that no window of one test takes the focus from another's: as many
# as there are cores, two at the least and four at the most.
displays=$(nproc)
displays=$((displays < 2 ? 2 : displays > 4 ? 4 : displays))
xvfbs=()
prefixes=()
cleanup() {
  for prefix in "${prefixes[@]}"; do
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  done
  for pid in "${xvfbs[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
export WINEDEBUG=-all

# Starts Xvfb on the first number from $1 on that no other X server holds (a display shared
# with another program would mix its windows with the tests') and prints the number.
start_display() {
  local number pid
  for number in $(seq "$1" 399); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb-$number.log" 2>&1 &
    pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$number" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$number" ]; then
      echo "$number $pid"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "no free display for Xvfb" >&2
  return 1
}
numbers=()
next=90
for _ in $(seq "$displays"); do
  read -r number pid < <(start_display "$next")
  numbers+=("$number")
  xvfbs+=("$pid")
  next=$((number + 1))
done
export DISPLAY=":${numbers[0]}"
export WINEPREFIX="$scratch/wine-1"
prefixes+=("$WINEPREFIX")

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
# The other displays' prefixes are copies of the first.
for i in $(seq 2 "$displays"); do
  cp -a "$WINEPREFIX" "$scratch/wine-$i"
  prefixes+=("$scratch/wine-$i")
done
# Then one server per prefix, and the system processes that wine starts beside the first
# program, stay up for all test programs: a program that starts while the server of the one
# before shuts down may fail to start. They are started here, so that they hold no test
# program's output open. ctest hands each window test a display (resources.json), and
# tests/ui/wine-on-display.sh starts it there in that display's prefix.
resources='{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
for i in $(seq "$displays"); do
  export "TSVETOGAD_DISPLAY_$i=:${numbers[i - 1]}" "TSVETOGAD_WINEPREFIX_$i=${prefixes[i - 1]}"
  WINEPREFIX=${prefixes[i - 1]} "$wineserver" -p
  # Xvfb has no window manager. Windows that wine leaves to one wait two seconds for it at
  # every hiding; unmanaged, wine draws their frames itself, as Windows does.
  env "${russian[@]}" DISPLAY=":${numbers[i - 1]}" WINEPREFIX="${prefixes[i - 1]}" \
    "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  [ "$i" -eq 1 ] || resources+=', '
  resources+="{\"id\": \"$i\", \"slots\": 1}"
done
echo "$resources]}]}" >"$scratch/resources.json"

cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_BENCH=OFF >/dev/null
# Building lists each program's test cases, which runs it under wine already.
cmake --build "$build" -j "$(nproc)"
cd "$build"
env "${russian[@]}" ctest --output-on-failure -j "$(nproc)" --resource-spec-file "$scratch/resources.json"
