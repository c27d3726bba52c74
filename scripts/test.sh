#!/usr/bin/env bash
# Builds everything and runs every test, in four parts:
#   Linux      the headless cores, the windows on Qt's offscreen platform, and the
#              player's-eye tests of the real program under Xvfb;
#   Windows    the whole game and its tests built for Windows, run under wine: the cores,
#              the windows on the Win32 back end, tsvetogad.exe played and its packages
#              installed (scripts/test-windows.sh);
#   sanitized  the whole Linux part again under AddressSanitizer, LeakSanitizer and
#              UndefinedBehaviorSanitizer (scripts/test-sanitized.sh);
#   web        the cores and their tests built for the browser with emscripten, run under
#              node (scripts/test-web.sh).
# Every part runs, also after one failed; the last lines say for each part how many tests
# passed, which failed and which were skipped and why, and the very last counts all four:
# "N passed, N failed, N skipped". The exit status is 1 when anything failed.
# The README's Tests section says how long it takes; the summary gives each part's time.
# For a quick run while working,
#   scripts/test.sh --quick   runs only the Linux part.
# TSVETOGAD_JOBS (default: the number of cores) is how many compilers and tests run at once,
# tests four at the least (scripts/ctest.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
quick=no
for argument in "$@"; do
  case $argument in
    --quick) quick=yes ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
  esac
done
export TSVETOGAD_JOBS=${TSVETOGAD_JOBS:-$(nproc)}
logs=$(mktemp -d "${TMPDIR:-/tmp}/tsvetogad-test.XXXXXX")
trap 'rm -rf "$logs"' EXIT

# Each part makes a new build directory for Ninja: it compiles a program's files while the
# libraries that the program links are still being made, where make finishes each target
# before it starts a file of the next, and on two cores one long file or link then left a
# core idle. A build directory that exists keeps the generator it was made with.
linux_part() {
  set -e
  "$here/scripts/setup.sh" test
  export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
  # The game's code optimised as ever, with line tables (-g1): a failure's backtrace names
  # every frame and line, and the full debugging information made each file a fifth slower
  # to compile and five times as large to link.
  cmake -S "$here" -B "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DTSVETOGAD_WERROR=ON >/dev/null
  cmake --build "$here/build/test" -j "$TSVETOGAD_JOBS"
  cd "$here/build/test"
  "$here/scripts/ctest.sh"
}

parts=()
# Runs a part, its output shown and kept for the summary.
run_part() {
  local name=$1 status start=$SECONDS
  shift
  echo "===== $name part ====="
  ("$@") 2>&1 | tee "$logs/$name.log"
  status=${PIPESTATUS[0]}
  parts+=("$name" "$status" "$logs/$name.log" "$((SECONDS - start))")
}

run_part Linux linux_part
if [ "$quick" = no ]; then
  run_part Windows "$here/scripts/test-windows.sh"
  run_part sanitized "$here/scripts/test-sanitized.sh"
  run_part web "$here/scripts/test-web.sh"
fi
python3 -B "$here/scripts/test-summary.py" "${parts[@]}"
