#!/usr/bin/env bash
# Measures the game on this machine, each figure beside a reference taken in the same
# run, on a private Xvfb display, and prints them as a table:
#   start-up  process start to the main window shown and painted, against a bare
#             window of the same size with a menu bar (minimal_window);
#   memory    VmRSS and PSS half a second after start-up, against the same window;
#   display   key "1" to the square neutral again, against the set 3000 ms (the
#             default) and 1000 ms (typed into the settings dialog);
#   key       key "1" to the square painted red or black.
# pixelprobe starts the programs, watches the pixel at client (300,200) (inside the
# square, and inside the reference's grey client area) every millisecond, and
# sends the keys itself through XTest, so every time comes from one clock.
#
#   bench/run-benchmarks.sh [BUILD_DIR]            the Linux program on Qt; default
#                                                  build/bench
#   bench/run-benchmarks.sh --windows [BUILD_DIR]  tsvetogad.exe on Win32 under wine64,
#                                                  built for Release in BUILD_DIR (default
#                                                  build/bench-windows), against
#                                                  minimal_window_win32.exe; adds the size of
#                                                  the program's file and the display timer
#                                                  timed by itself (timer_periods.exe)
#   bench/run-benchmarks.sh --web [BUILD_DIR]      the browser build in headless Chromium,
#                                                  against a bare page
#                                                  (bench/run-web-benchmarks.sh)
# The Windows programs run as on a Russian Windows, in a wine prefix of their own that is
# removed afterwards, with wine drawing the windows' frames; pixelprobe, a Linux program
# built in build/bench, watches them as X windows.
# RUNS (start-ups of each program, 15), PERIODS (display periods of each length, 20)
# and PRESSES (key presses timed to the paint, 50) change the counts; SAMPLES_DIR,
# when set, keeps the raw samples there.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --web ]; then
    shift
    exec "$here/bench/run-web-benchmarks.sh" "$@"
fi
arguments=("$@")
windows=false
if [ "${1:-}" = --windows ]; then
    windows=true
    shift
fi
runs=${RUNS:-15}
periods=${PERIODS:-20}
presses=${PRESSES:-50}
if $windows; then
    build=$(realpath -m "${1:-$here/build/bench-windows}")
    host_build=$here/build/bench
    # Debian keeps wine64 out of PATH.
    wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
else
    build=$(realpath -m "${1:-$here/build/bench}")
    host_build=$build
fi
probe=$host_build/bench/pixelprobe

if [ -z "${TSVETOGAD_SESSION:-}" ]; then
    "$here/scripts/setup.sh" test
    cmake -S "$here" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_TESTS=OFF >/dev/null
    if $windows; then
        "$here/scripts/setup.sh" windows
        cmake --build "$host_build" -j "$(nproc)" --target pixelprobe >/dev/null
        cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DTSVETOGAD_TESTS=OFF -DTSVETOGAD_BENCH=ON >/dev/null
        cmake --build "$build" -j "$(nproc)" --target tsvetogad minimal_window_win32 timer_periods \
            >/dev/null
    else
        cmake --build "$build" -j "$(nproc)" --target tsvetogad minimal_window pixelprobe >/dev/null
    fi
    # The measuring runs again on a private display (for Windows, with a Russian wine prefix
    # and its server kept up), made as the tests make theirs: tests/e2e/winesession.py.
    session=(--displays 1)
    $windows || session+=(--no-wine)
    exec python3 -B "$here/tests/e2e/winesession.py" "${session[@]}" -- "$0" "${arguments[@]}"
fi

work=$(mktemp -d)
probe_pid=
program_pid=
idle_pid=
cleanup() {
    if [ -n "$idle_pid" ]; then kill "$idle_pid" 2>/dev/null || true; fi
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$probe_pid" ]; then wait "$probe_pid" 2>/dev/null || true; fi
    if [ -n "${SAMPLES_DIR:-}" ]; then
        mkdir -p "$SAMPLES_DIR"
        cp "$work"/*.txt "$SAMPLES_DIR"/ 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "run-benchmarks: $*" >&2
    exit 1
}

# Waits up to $2 seconds for file $1 to have something in it, while process $3
# (when given) lives.
wait_for_file() {
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        [ -s "$1" ] && return 0
        if [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null; then
            [ -s "$1" ]
            return
        fi
        sleep 0.1
    done
    return 1
}

# The same surroundings for both programs: no session's runtime directory, no
# champions file of anyone's. The script itself reads and prints numbers in C's way.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime" "$work/cwd"
cd "$work/cwd"

# Each program runs from a copy made here, as an installed program is read from the file that
# its package wrote in one go: how the linker wrote a program's file leaves its pages in the
# page cache in a way that made the very same game start some 3 ms (a twentieth) slower
# than a copy of it.
mkdir "$work/programs"
fresh() {
    cp "$1" "$work/programs/" || fail "cannot copy $1"
    echo "$work/programs/$(basename "$1")"
}

if $windows; then
    # The prefix's own settings (its locale, code page 1251 and a comma for decimals, and
    # home), as the session wrote them; wine's messages stay out of the timings.
    mapfile -t russian <"$TSVETOGAD_SESSION/1.env"
    russian+=(WINEDEBUG=-all)
    # A desktop session has X resources; a bare Xvfb has none, and then Xlib looks for
    # ~/.Xdefaults again at every lookup, which wine makes at every font it selects
    # (two failed opens each, some 10 ms of the game's start-up). An empty set of
    # resources is looked for once.
    : >"$work/Xresources"
    russian+=(XENVIRONMENT="$work/Xresources")
    game=(env "${russian[@]}" "$wine64" "$(fresh "$build/src/ui/tsvetogad.exe")")
    reference=(env "${russian[@]}" "$wine64" "$(fresh "$build/bench/minimal_window_win32.exe")")
    timer_alone=(env "${russian[@]}" "$wine64" "$(fresh "$build/bench/timer_periods.exe")")
else
    game=("$(fresh "$build/src/ui/tsvetogad")")
    reference=("$(fresh "$build/bench/minimal_window")")
fi

# Starts a program through the probe and waits until its window is painted; sets
# program_pid and startup_ms.
launch() {
    local line=$work/launch.line
    : >"$line"
    "$probe" start -- "$@" >"$line" &
    probe_pid=$!
    wait_for_file "$line" 80 "$probe_pid" || fail "${*: -1} showed no window"
    read -r program_pid startup_ms <"$line"
    [ -n "$startup_ms" ] || fail "the probe could not start ${*: -1}"
}

finish() {
    kill "$program_pid"
    wait "$probe_pid" || true
    program_pid=''
    probe_pid=''
}

memory_of() {  # PID -> "VmRSS_kB PSS_kB"
    local name value rss pss
    while read -r name value _; do
        [ "$name" = VmRSS: ] && rss=$value
    done <"/proc/$1/status"
    while read -r name value _; do
        [ "$name" = Pss: ] && pss=$value
    done <"/proc/$1/smaps_rollup"
    echo "$rss $pss"
}

# Types SECONDS into the settings dialog, as a player does, and accepts it.
set_display_time() {
    local main dialog i
    main=$(xdotool search --onlyvisible --pid "$program_pid" | head -n 1)
    xdotool windowfocus --sync "$main"
    # Alt alone takes the menu bar; the second menu is Options, its first item Settings.
    xdotool key --delay 100 alt Right Down Return
    for ((i = 0; i < 100; i++)); do
        dialog=$(xdotool search --onlyvisible --pid "$program_pid" | grep -vx "$main" | head -n 1)
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || fail "the settings dialog did not open"
    xdotool windowfocus --sync "$dialog"
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$1"
    xdotool key Return
    for ((i = 0; i < 100; i++)); do
        xdotool search --onlyvisible --pid "$program_pid" | grep -qx "$dialog" || return 0
        sleep 0.1
    done
    fail "the settings dialog did not close"
}

echo "Measuring on $(nproc) cores, display $DISPLAY, load $(cut -d ' ' -f 1-3 /proc/loadavg)" >&2

# Start-up and memory: one unrecorded start of each to warm the caches, then
# the two programs in turn.
launch "${game[@]}"
finish
launch "${reference[@]}"
finish
for ((run = 1; run <= runs; run++)); do
    for program in game reference; do
        if [ "$program" = game ]; then launch "${game[@]}"; else launch "${reference[@]}"; fi
        sleep 0.5
        read -r rss pss <<<"$(memory_of "$program_pid")"
        finish
        echo "$startup_ms $rss $pss" >>"$work/startup-$program.txt"
    done
    echo "  start-up run $run of $runs" >&2
done

# The display period and the paint: one game, first at the default display time,
# then at 1000 ms set through the settings dialog.
# Beside each, the probe times bare waits of the same length in poll(), the call
# in which an event loop sleeps until its next timer: what the kernel adds to them.
launch "${game[@]}"
echo "  $periods presses at the default display time" >&2
"$probe" idle --period 3000 --count 10 >"$work/idle-3000.txt" &
idle_pid=$!
"$probe" press --pid "$program_pid" --count "$periods" >"$work/press-3000.txt"
wait "$idle_pid"
set_display_time 1
long_run=$((presses > periods ? presses : periods))
echo "  $long_run presses at 1000 ms" >&2
"$probe" idle --period 1000 --count 10 >"$work/idle-1000.txt" &
idle_pid=$!
"$probe" press --pid "$program_pid" --count "$long_run" >"$work/press-1000.txt"
wait "$idle_pid"
idle_pid=
finish
head -n "$periods" "$work/press-1000.txt" >"$work/periods-1000.txt"
head -n "$presses" "$work/press-1000.txt" >"$work/presses.txt"
if $windows; then
    # The display timer alone, in a program of its own: how late its ticks come
    # without the keys, the paint and the screen around them.
    echo "  the display timer alone" >&2
    "${timer_alone[@]}" >"$work/timer-alone.txt" 2>&1 || fail "timer_periods.exe failed"
fi

# The table.
sizes=()
$windows && sizes=("$build/src/ui/tsvetogad.exe" "$build/bench/minimal_window_win32.exe")
python3 -B "$here/bench/report.py" "$work" "$runs" "${sizes[@]}"
echo "$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg) at the end, $(date -u '+%Y-%m-%d %H:%M UTC')"
