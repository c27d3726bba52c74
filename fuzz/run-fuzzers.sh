#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for the given number of
# seconds (default 60), all at once, starting from the corpus in fuzz/corpus/<target>.
#   fuzz/run-fuzzers.sh [seconds] [target...]
# New inputs go to build/fuzz/corpus/<target>; a failing input is kept in
# build/fuzz/findings/<target>, and the script then exits non-zero. To grow the corpus kept
# with the sources, merge the new inputs into it:
#   build/fuzz/fuzz/<target> -merge=1 fuzz/corpus/<target> build/fuzz/corpus/<target>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/fuzz"
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(records_fuzz recordsfile_fuzz numbertexts_fuzz ranking_fuzz)

"$here/scripts/setup.sh" fuzz
CXX=clang++-14 cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTSVETOGAD_FUZZ=ON -DTSVETOGAD_UI=OFF -DTSVETOGAD_TESTS=OFF -DTSVETOGAD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  # Targets that use the file system make their scratch directories here, where one that a
  # run ends without removing does no harm.
  rm -rf "$build/scratch/$target"
  mkdir -p "$build/scratch/$target"
  (
    cd "$build/findings/$target"
    export TMPDIR="$build/scratch/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/findings/$target/" \
      "$build/corpus/$target" "$here/fuzz/corpus/$target" >"$build/$target.log" 2>&1
  ) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    result=clean
  else
    result="FAILED, see $build/${targets[$i]}.log"
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/${targets[$i]}.log" |
    grep -o '[0-9]*$' || echo '?')
  echo "${targets[$i]}: $runs runs, $result"
done
exit $failed
