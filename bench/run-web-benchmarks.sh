#!/usr/bin/env bash
# Measures the browser build in headless Chromium, each figure beside a reference of the same
# run, and prints them as a table (bench/web-benchmark.mjs says what each figure is):
#   bench/run-web-benchmarks.sh [BUILD_DIR]   the Release build that play.sh --web serves,
#                                             default build/web
# RUNS (start-ups of each page, 15), PERIODS (display periods of each length, 20) and PRESSES
# (key presses timed to the paint, 50) change the counts. About two minutes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build/web}")
"$here/scripts/web-build.sh" "$build"
folder=$("$here/scripts/web-build.sh" --folder "$build")
echo "Measuring on $(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg)" >&2
node "$here/bench/web-benchmark.mjs" "$folder"
echo "$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg) at the end, $(date -u '+%Y-%m-%d %H:%M UTC')"
