#!/usr/bin/env bash
# Whole-process runs of `marivelt-cli best` on long lists: 40, 100, 200 and
# 500 funds over 20 years, each objective, the best 20 rows of the 5%-75%
# table. Two kinds of funds: the real returns of the sample funds turned by
# whole years, as the benchmarks' realReturns makes them, and the market
# funds of seed 11 (each a share of one market plus a return of its own).
# marivelt_bench_funds writes each kind as a wide CSV file, which the
# batch tool imports into FOLDER with a list of all 500; the shorter lists
# are their first lines. Each column gets the symbol of its kind's initial
# and its number ("real 7" is R0007), as the symbols made from the headers
# alone would clash.
#
# Each run is timed by GNU time (/usr/bin/time: wall time, processor time
# and peak memory) and stopped after LIMIT seconds (default 600). A run of
# under 10 seconds is repeated twice more: the median of the three is the
# figure to quote.
#
# usage: bench/best_six_runs.sh BUILD_DIR FOLDER [LIMIT]
set -euo pipefail

if (($# < 2 || $# > 3)); then
  echo "usage: $0 BUILD_DIR FOLDER [LIMIT]" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
cli="$build/bin/marivelt-cli"
folder=$2
limit=${3:-600}
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
years=20

mkdir -p "$folder"
cp "$source_dir"/data/*.ini "$folder"/
cd "$folder"
for kind in real market; do
  "$build/bin/marivelt_bench_funds" "$kind" 500 "$years" "$kind.csv"
  symbols=$(head -n 1 "$kind.csv" | awk -F, '{
    for (f = 2; f <= NF; ++f) printf "%s%s=%s%04d", (f > 2 ? "," : ""), $f, toupper(substr($f, 1, 1)), f - 1
  }')
  "$cli" import "$kind.csv" --wide --type s1 --symbols "$symbols" --list "${kind}500.lst" --force >/dev/null
  for count in 40 100 200; do
    head -n "$count" "${kind}500.lst" >"$kind$count.lst"
  done
done

for kind in real market; do
  for count in 40 100 200 500; do
    for objective in return deviation ratio; do
      for run in 1 2 3; do
        status=0
        /usr/bin/time -f "%e %U %S %M" -o time.txt timeout "$limit" "$cli" best "$kind$count.lst" \
          --objective "$objective" --top 20 --out "$kind$count-$objective.txt" --quiet >/dev/null 2>&1 || status=$?
        read -r wall user system peak < <(tail -n 1 time.txt)
        printf '%-6s %3d %-9s run %d: wall %8s s  processor %8s s  peak %7s KiB  status %d\n' \
          "$kind" "$count" "$objective" "$run" "$wall" "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
          "$peak" "$status"
        if ((status != 0)) || awk -v w="$wall" 'BEGIN { exit !(w >= 10) }'; then
          break
        fi
      done
    done
  done
done
rm -f time.txt
