#!/usr/bin/env bash
# Fuzzes every reader: builds the fuzz targets of tests/fuzz with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/,
# then runs each for SECONDS (default 60) from its seeds.
#
#   scripts/fuzz.sh [--seeds-only] [--build DIR] [SECONDS] [TARGET...]   e.g. scripts/fuzz.sh 600 line_reader
#
# --build DIR runs the fuzz targets of a build folder configured with
# MARIVELT_FUZZ (the test command's sanitizer build is one) instead of
# build-fuzz/, so that they are not compiled twice.
#
# Inputs that reach new paths are kept in build-fuzz/corpus/<target>/, so
# later runs start where earlier ones ended. libFuzzer first runs every
# input it starts from, whatever the time given, so --seeds-only starts from
# the seeds alone and keeps nothing: the test command's run stays short. An
# input that crashes, hangs (10 s), leaks, trips a sanitizer or breaks a
# checked property is saved in build-fuzz/findings/<target>/; the script
# then says so and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds_only=false
build=
while (($# > 0)); do
  case $1 in
    --seeds-only) seeds_only=true; shift ;;
    --build) build=${2:?fuzz: --build needs a folder}; shift 2 ;;
    *) break ;;
  esac
done
seconds=${1:-60}
shift || true
all_targets=(input_file line_reader number_reading fund_data_file fund_list_file allocation_table subset_table six_fund_report csv_import best_six_parts)
targets=("${@:-${all_targets[@]}}")
for target in "${targets[@]}"; do
  if [[ ! -d tests/fuzz/seeds/$target ]]; then
    echo "fuzz: no target $target; the targets are: ${all_targets[*]}" >&2
    exit 1
  fi
done

if [[ -z "$build" ]]; then
  build=build-fuzz
  source scripts/find_clang.sh
  compiler=$(find_clang)
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DMARIVELT_FUZZ=ON \
    -DMARIVELT_BUILD_UI=OFF -DMARIVELT_BUILD_BENCH=OFF >/dev/null
elif ! grep -q '^MARIVELT_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "fuzz: $build is not a build folder configured with -DMARIVELT_FUZZ=ON" >&2
  exit 1
fi
cmake --build "$build" --target fuzz_targets

# The targets write each input to a file: in memory when possible, in a
# folder removed afterwards with whatever a crashed target left there.
scratch_parent=/tmp
if [[ -d /dev/shm && -w /dev/shm ]]; then
  scratch_parent=/dev/shm
fi
TMPDIR=$(mktemp -d "$scratch_parent/marivelt-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf -- "$TMPDIR"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz_target TARGET: one target's run; a fault leaves a mark in $TMPDIR/faults.
fuzz_target() {
  local target=$1 seeds=tests/fuzz/seeds/$1 corpus=$build/corpus/$1
  if $seeds_only; then
    corpus=$TMPDIR/corpus/$target
  fi
  local findings=$build/findings/$target log=$build/logs/$target.log runs
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # The corpus comes first: libFuzzer adds what it finds to the first folder only.
  if "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s, no fault"
  else
    echo "fuzz: $target: FAULT; input saved in $findings/, log in $log:" >&2
    grep -E "property failed|ERROR:|SUMMARY:|runtime error|Test unit written" "$log" | head -n 20 >&2 || tail -n 30 "$log" >&2
    touch "$TMPDIR/faults/$target"
  fi
}

# The targets run side by side, one on each processor.
mkdir -p "$TMPDIR/faults"
slots=$(nproc)
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= slots)); do
    wait -n || true
  done
  fuzz_target "$target" &
done
wait
mapfile -t failed < <(ls "$TMPDIR/faults")

if ((${#failed[@]} > 0)); then
  echo "fuzz: faults found by: ${failed[*]}" >&2
  exit 1
fi
