#!/bin/sh
# Starts a window test of the Windows build under wine:
#   wine-on-display.sh LOCK_FILE WINE64 PROGRAM [ARGUMENT...]
# on the display that ctest handed it (CTEST_RESOURCE_GROUP_0_DISPLAYS, "id:<n>,slots:1"),
# in that display's own wine prefix, which scripts/test-windows.sh names in
# TSVETOGAD_DISPLAY_<n> and TSVETOGAD_WINEPREFIX_<n>. Without a display from ctest (ctest run
# by hand, or the test cases listed while building) the window tests take turns on the one
# display there is, under LOCK_FILE: a window of one test that comes to the front would take
# the focus and the mouse capture from another's press under way.
set -eu
lock=$1
wine=$2
shift 2
group=${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}
if [ -n "$group" ]; then
  id=${group#id:}
  id=${id%%,*}
  case $id in
    '' | *[!0-9]*) echo "wine-on-display: no display id in '$group'" >&2; exit 2 ;;
  esac
  eval "DISPLAY=\${TSVETOGAD_DISPLAY_$id:?} WINEPREFIX=\${TSVETOGAD_WINEPREFIX_$id:?}"
  export DISPLAY WINEPREFIX
  exec "$wine" "$@"
fi
exec flock "$lock" "$wine" "$@"
