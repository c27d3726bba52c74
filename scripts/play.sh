#!/usr/bin/env bash
# Builds the game and starts it. The champions table BestRes.dat lives in the
# directory this is started from.
#   scripts/play.sh          the Linux program
#   scripts/play.sh --web    the browser build, in build/web: served on 127.0.0.1 at a free
#                            port, whose address it prints on a line beginning http://, and
#                            opened in Chromium when there is a display and a Chromium; it
#                            serves until stopped (Ctrl+C). The champions table then lives
#                            in the page.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --web ]; then
  "$here/scripts/web-build.sh" "$here/build/web"
  folder=$("$here/scripts/web-build.sh" --folder "$here/build/web")
  address=$(mktemp)
  python3 -B "$here/scripts/serve-web.py" "$folder" >"$address" &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -f "$address"' EXIT
  trap 'exit 0' INT TERM
  until grep -q '^http://' "$address"; do
    kill -0 "$server" 2>/dev/null || exit 1
    sleep 0.1
  done
  url=$(grep -m 1 '^http://' "$address")
  echo "$url"
  # Chromium refuses to start as root unless its sandbox is turned off, which is not done here
  # for a browser that may go on to other pages.
  opened=false
  if [ "$(id -u)" -ne 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    for browser in chromium chromium-browser; do
      if command -v "$browser" >/dev/null; then
        # A window of its own; what Chromium says of itself stays out of the terminal.
        "$browser" --new-window "$url" >/dev/null 2>&1 &
        opened=true
        break
      fi
    done
  fi
  $opened || echo "Open that address in a browser on this machine." >&2
  echo "Serving until Ctrl+C." >&2
  wait "$server"
  exit
fi

"$here/scripts/setup.sh" play
cmake -S "$here" -B "$here/build/play" -DCMAKE_BUILD_TYPE=Release \
  -DTSVETOGAD_TESTS=OFF -DTSVETOGAD_BENCH=OFF >/dev/null
cmake --build "$here/build/play" -j "$(nproc)" --target tsvetogad
exec "$here/build/play/src/ui/tsvetogad"
