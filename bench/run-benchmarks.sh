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
# The Windows programs run as on a Russian Windows, in a wine prefix of their own that is
# removed afterwards, with wine drawing the windows' frames; pixelprobe, a Linux program
# built in build/bench, watches them as X windows.
# RUNS (start-ups of each program, 15), PERIODS (display periods of each length, 20)
# and PRESSES (key presses timed to the paint, 50) change the counts; SAMPLES_DIR,
# when set, keeps the raw samples there.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
windows=false
if [ "${1:-}" = --windows ]; then
    windows=true
    shift
fi
runs=${RUNS:-15}
periods=${PERIODS:-20}
presses=${PRESSES:-50}

"$here/scripts/setup.sh" test
if $windows; then
    "$here/scripts/setup.sh" windows
    build=$(realpath -m "${1:-$here/build/bench-windows}")
    host_build=$here/build/bench
else
    build=$(realpath -m "${1:-$here/build/bench}")
    host_build=$build
fi
cmake -S "$here" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSVETOGAD_TESTS=OFF >/dev/null
probe=$host_build/bench/pixelprobe
if $windows; then
    cmake --build "$host_build" -j "$(nproc)" --target pixelprobe >/dev/null
    cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTSVETOGAD_TESTS=OFF -DTSVETOGAD_BENCH=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" --target tsvetogad minimal_window_win32 timer_periods \
        >/dev/null
    # Debian keeps wine64 and its server out of PATH.
    wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
else
    cmake --build "$build" -j "$(nproc)" --target tsvetogad minimal_window pixelprobe >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=
probe_pid=
program_pid=
idle_pid=
wine_prefix=
cleanup() {
    if [ -n "$idle_pid" ]; then kill "$idle_pid" 2>/dev/null || true; fi
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$probe_pid" ]; then wait "$probe_pid" 2>/dev/null || true; fi
    if [ -n "$wine_prefix" ]; then WINEPREFIX=$wine_prefix "$wineserver" -k 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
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

# A display of our own; Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for_file "$work/display" 30 "$xvfb_pid" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
# The same surroundings for both programs: no session's runtime directory, no
# champions file of anyone's. The script itself reads and prints numbers in C's way.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime" "$work/cwd"
cd "$work/cwd"

if $windows; then
    # Wine takes its code page and regional settings from the locale it starts in, which
    # must exist for that; a private copy spares the system's list.
    russian=(LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8)
    if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
        mkdir "$work/locale"
        # Exit status 1 only warns; the locale is there all the same.
        localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" || [ $? -eq 1 ]
        russian+=(LOCPATH="$work/locale")
    fi
    wine_prefix=$work/wine
    export WINEPREFIX=$wine_prefix WINEDEBUG=-all
    # As scripts/test-windows.sh does: the prefix made and its first server left to end,
    # then one server, with the system processes wine starts beside the first program,
    # kept up for every program; unmanaged windows, whose frames wine draws.
    mkdir "$wine_prefix"
    env "${russian[@]}" "$wine64" wineboot --init >"$work/wineboot.log" 2>&1 ||
        fail "wineboot failed: $(cat "$work/wineboot.log")"
    "$wineserver" -w
    "$wineserver" -p
    env "${russian[@]}" "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        >/dev/null 2>&1
    # A desktop session has X resources; a bare Xvfb has none, and then Xlib looks for
    # ~/.Xdefaults again at every lookup, which wine makes at every font it selects
    # (two failed opens each, some 10 ms of the game's start-up). An empty set of
    # resources is looked for once.
    : >"$work/Xresources"
    russian+=(XENVIRONMENT="$work/Xresources")
    game=(env "${russian[@]}" "$wine64" "$build/src/ui/tsvetogad.exe")
    reference=(env "${russian[@]}" "$wine64" "$build/bench/minimal_window_win32.exe")
    timer_alone=(env "${russian[@]}" "$wine64" "$build/bench/timer_periods.exe")
else
    game=("$build/src/ui/tsvetogad")
    reference=("$build/bench/minimal_window")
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
    echo "$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status")" \
        "$(awk '$1 == "Pss:" { print $2 }' "/proc/$1/smaps_rollup")"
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

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { sort -g | tail -n 1; }
column_of() { awk -v c="$1" '!/^#/ { print $c }'; }
one_decimal() { awk '{ printf "%.1f", $1 }'; }
mib() { awk '{ printf "%.1f", $1 / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# |measured - set| of each period of a press log; the period starts at the key
# press, or with "seen" at the paint.
period_errors() {
    awk -v set="$1" -v from="${2:-key}" \
        '!/^#/ { e = $3 - (from == "seen" ? $2 : 0) - set; print e < 0 ? -e : e }'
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
row() {  # figure, reference, game, ratio or error shown, value held to the target, target
    local met
    met=$(awk -v v="$5" -v t="$6" 'BEGIN { print v + 0 <= t + 0 ? "yes" : "NO" }')
    printf '%-36s %10s %10s %11s %7s %5s\n' "$1" "$2" "$3" "$4" "<= $6" "$met"
}
startup() { column_of "$1" <"$work/startup-$2.txt" | median; }

printf '%-36s %10s %10s %11s %7s %5s\n' figure reference game ratio/error target met?
r=$(ratio "$(startup 1 game)" "$(startup 1 reference)")
row "start-up, median of $runs (ms)" "$(startup 1 reference | one_decimal)" \
    "$(startup 1 game | one_decimal)" "$r" "$r" 1.10
r=$(ratio "$(startup 2 game)" "$(startup 2 reference)")
row "memory VmRSS, median (MiB)" "$(startup 2 reference | mib)" "$(startup 2 game | mib)" "$r" "$r" 1.10
r=$(ratio "$(startup 3 game)" "$(startup 3 reference)")
row "memory PSS, median (MiB)" "$(startup 3 reference | mib)" "$(startup 3 game | mib)" "$r" "$r" 1.10
if $windows; then
    megabytes() { awk '{ printf "%.2f", $1 / 1e6 }' <<<"$1"; }
    size=$(stat -c %s "$build/src/ui/tsvetogad.exe")
    row "file, Release, stripped (MB)" "$(megabytes "$(stat -c %s "$build/bench/minimal_window_win32.exe")")" \
        "$(megabytes "$size")" "-" "$(megabytes "$size")" 2
fi
for set in 3000 1000; do
    log=$work/press-3000.txt
    [ "$set" = 1000 ] && log=$work/periods-1000.txt
    count=$(grep -vc '^#' "$log")
    e=$(period_errors "$set" <"$log" | median)
    row "key to neutral, median of $count (ms)" "$set" "$(column_of 3 <"$log" | median | one_decimal)" \
        "$(one_decimal <<<"$e")" "$e" 5
    e=$(period_errors "$set" <"$log" | largest)
    # The period farthest from the set time, early or late.
    far=$(awk -v set="$set" '!/^#/ { d = $3 > set ? $3 - set : set - $3; if (d >= worst) { worst = d; far = $3 } }
        END { print far }' "$log")
    row "key to neutral, worst of $count (ms)" "$set" "$(one_decimal <<<"$far")" \
        "$(one_decimal <<<"$e")" "$e" 16
done
step=$(grep '^# step' "$work/press-1000.txt" | cut -d ' ' -f 3)
worst=$(column_of 2 <"$work/presses.txt" | largest)
row "key to painted, worst of $(grep -vc '^#' "$work/presses.txt") (ms)" "look $(one_decimal <<<"$step")" \
    "$(one_decimal <<<"$worst")" "-" "$worst" 16

timer_alone_lines=
if $windows; then
    timer_alone_lines=$(sed 's/^/the display timer alone, /' "$work/timer-alone.txt")$'\n'
fi
cat <<EOF

The reference of a display row is the set time and its error |measured - set|, timed from
the key press; "look" is the probe's step, the time between two looks at the pixel: every
time here is late by up to one step.
key to painted, median of the same presses: $(column_of 2 <"$work/presses.txt" | median | one_decimal) ms
a bare poll() of 3000 ms ends $(median <"$work/idle-3000.txt" | one_decimal) ms late, of 1000 ms $(median <"$work/idle-1000.txt" | one_decimal) ms (median of 10)
painted to neutral (the period as the player sees it), median error: $(period_errors 3000 seen <"$work/press-3000.txt" | median | one_decimal) ms at 3000, $(period_errors 1000 seen <"$work/periods-1000.txt" | median | one_decimal) ms at 1000
colours shown: $(column_of 1 <"$work/press-1000.txt" | sort | uniq -c | xargs)
${timer_alone_lines}$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg) at the end, $(date -u '+%Y-%m-%d %H:%M UTC')
EOF
