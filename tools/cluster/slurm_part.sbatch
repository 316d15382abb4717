#!/usr/bin/env bash
# One part of a best-six search per task of a Slurm job array: task K of
# the array searches part K of M (see run_part.sh, which writes it to
# FOLDER/part-K-of-M.part in one step and keeps a part already complete).
# Submitted by slurm_best.sh; by hand:
#
#   sbatch --array=1-M%P slurm_part.sbatch M FOLDER MARIVELT_CLI LIST.lst [BEST_OPTIONS...]
#
#SBATCH --job-name=marivelt-part
#SBATCH --ntasks=1
#SBATCH --output=slurm-%A_%a.out
set -euo pipefail

if [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "slurm_part.sbatch: submit it as a job array (sbatch --array=1-M%P)" >&2
  exit 2
fi
tools=${MARIVELT_CLUSTER_TOOLS:?the folder of the cluster scripts}
parts=$1 folder=$2 cli=$3 list=$4
shift 4
exec "$tools/run_part.sh" "$SLURM_ARRAY_TASK_ID" "$parts" "$folder" "$cli" "$list" "$@"
