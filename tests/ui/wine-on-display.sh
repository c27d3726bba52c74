#!/bin/sh
# Starts a window test of the Windows build under wine:
#   wine-on-display.sh LOCK_FILE WINE64 PROGRAM [ARGUMENT...]
# on the display that ctest handed it (CTEST_RESOURCE_GROUP_0_DISPLAYS, "id:<n>,slots:1"),
# with that display's own wine prefix, whose environment tests/e2e/winesession.py writes to
# the file <n>.env, one NAME=VALUE a line, in the directory named by TSVETOGAD_SESSION.
# Without a display from ctest (ctest run by hand, or the test cases listed while building)
# the window tests take turns on the one display there is, under LOCK_FILE: a window of one
# test that comes to the front would take the focus and the mouse capture from another's
# press under way.
# A program that fails is told with its exit status, display and prefix, below what it and
# wine's errors printed: a program that never started is told from a test that failed.
set -eu
lock=$1
wine=$2
shift 2
program=$(basename -- "$1")
group=${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}
if [ -n "$group" ]; then
  id=${group#id:}
  id=${id%%,*}
  case $id in
    '' | *[!0-9]*) echo "wine-on-display: no display id in '$group'" >&2; exit 2 ;;
  esac
  settings=${TSVETOGAD_SESSION:?wine-on-display: no TSVETOGAD_SESSION from winesession.py}/$id.env
  if [ ! -r "$settings" ]; then
    echo "wine-on-display: no settings for display $id in $settings" >&2
    exit 2
  fi
  while IFS= read -r setting; do
    export "$setting"
  done <"$settings"
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "wine-on-display: display $DISPLAY (id $id) does not answer" >&2
    exit 2
  fi
  set -- "$wine" "$@"
else
  set -- flock "$lock" "$wine" "$@"
fi
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "wine-on-display: $program ended with exit status $status" \
    "(display ${DISPLAY:-none}, prefix ${WINEPREFIX:-default})" >&2
fi
exit "$status"
