#!/usr/bin/env bash
# Merges the M parts of a best-six search once the job array that searched
# them has ended well (submitted with --dependency=afterok on the array).
#
#   sbatch --dependency=afterok:ARRAY_JOB slurm_merge.sbatch M FOLDER MARIVELT_CLI REPORT [CSV]
#
#SBATCH --job-name=marivelt-merge
#SBATCH --ntasks=1
#SBATCH --output=slurm-%j.out
set -euo pipefail

parts=$1 folder=$2 cli=$3 report=$4 csv=${5:-}
files=()
for ((k = 1; k <= parts; ++k)); do
  files+=("$folder/part-$k-of-$parts.part")
done
merge=("$cli" merge "${files[@]}" --out "$report")
if [ -n "$csv" ]; then
  merge+=(--csv "$csv")
fi
exec "${merge[@]}"
