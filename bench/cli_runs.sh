#!/usr/bin/env bash
# Whole-process runs of the batch tool: the ten-fund search and the best
# six of 20 and 30 funds over 20 years, each objective. Start-up, reading
# the tables and writing the report count. Times come from the shell's
# clock (bash 5), peak memory from GNU time (/usr/bin/time).
#
# The funds are the sample funds of 20 years or more (their newest 20
# years), and beyond those the same funds with their years turned by one
# more each round (the newest years moved to the end), as the benchmark's
# realReturns makes them. FOLDER becomes a workspace with them, their lists
# and the tables; RUNS runs of each command (default 5) give its median
# wall time.
#
# usage: bench/cli_runs.sh BUILD_DIR FOLDER [RUNS]
set -euo pipefail

if (($# < 2 || $# > 3)); then
  echo "usage: $0 BUILD_DIR FOLDER [RUNS]" >&2
  exit 2
fi
cli="$(cd "$1" && pwd)/bin/marivelt-cli"
folder=$2
runs=${3:-5}
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
years=20

mkdir -p "$folder"
cp "$source_dir"/data/*.ini "$folder"/
cd "$folder"

samples=()
for file in "$source_dir"/samples/*.mfd; do
  (($(wc -l <"$file") >= years)) && samples+=("$file")
done

# Fund k: sample k mod S turned by k / S years; named after the sample,
# its symbol's first four letters and a letter for the turn.
funds=()
for ((k = 0; k < 30; ++k)); do
  sample=${samples[k % ${#samples[@]}]}
  turn=$((k / ${#samples[@]}))
  base=$(basename "$sample" .mfd)
  symbol=${base: -5:4}$(printf "\\x$(printf %x $((65 + turn)))")
  name="${base% ?? ?? *} turned $turn"
  head -n "$years" "$sample" | tr -d '\r%' |
    awk -v turn="$turn" -v n="$years" 'BEGIN { print "year,return_percent" }
      { year[NR] = $1; value[NR] = $2 }
      END { for (i = 1; i <= n; ++i) print year[i] "," value[(i - 1 + turn) % n + 1] }' >turned.csv
  funds+=("$("$cli" import turned.csv --name "$name" --type "${base: -8:2}" --symbol "$symbol" --force)")
done
rm turned.csv
for count in 10 20 30; do
  printf '%s\r\n' "${funds[@]:0:count}" >"funds$count.lst"
done

# The median wall time (ms) of RUNS runs of a program, by the shell's
# clock around each.
median_ms() {
  local times=()
  for ((run = 0; run < runs; ++run)); do
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# A command's median and the peak memory (KiB) of one more run under /usr/bin/time.
measure() {
  local median
  median=$(median_ms "$cli" "$@")
  /usr/bin/time -f "%M" -o peak.txt "$cli" "$@" >/dev/null
  printf '%-66s median %8s ms  peak %6s KiB\n' "$*" "$median" "$(cat peak.txt)"
  rm peak.txt
}

# What the shell's starting of a program adds to each figure.
printf '%-66s median %8s ms\n' "(the shell starting /bin/true)" "$(median_ms /bin/true)"
measure ten funds10.lst --out ten.txt
for count in 20 30; do
  for objective in return deviation ratio; do
    measure best "funds$count.lst" --objective "$objective" --out "best$count-$objective.txt"
  done
done
