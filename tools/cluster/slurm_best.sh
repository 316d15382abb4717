#!/usr/bin/env bash
# Submits one best-six search to Slurm: a job array of M parts, at most P
# running at once, and a merge job that starts when every part has ended
# well. Run it in the folder of the funds and tables, on a file system the
# compute nodes share; each part goes to FOLDER/part-K-of-M.part.
#
#   slurm_best.sh [-M PARTS] [-P AT_ONCE] [-d FOLDER] [-c MARIVELT_CLI] [-C CSV]
#                 [-s "SBATCH OPTIONS"] LIST.lst REPORT [BEST_OPTIONS...]
#
# Prints the two job numbers. PARTS defaults to 64, AT_ONCE to all the
# parts to search. Submitted again, it checks every part in FOLDER (whole,
# its checksum right) and the array searches exactly those that are missing
# or fail the check. It refuses while the jobs it submitted for FOLDER
# before are still in the queue.
set -euo pipefail

usage() {
  sed -n '8,9p' "$0" | sed 's/^# *//' >&2
  exit 2
}

here=$(cd "$(dirname "$0")" && pwd)
parts=64
at_once=""
folder=""
cli=$(command -v marivelt-cli || echo marivelt-cli)
csv=""
sbatch_options=""
while getopts "M:P:d:c:C:s:h" option; do
  case $option in
    M) parts=$OPTARG ;;
    P) at_once=$OPTARG ;;
    d) folder=$OPTARG ;;
    c) cli=$OPTARG ;;
    C) csv=$OPTARG ;;
    s) sbatch_options=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
list=$1 report=$2
shift 2
folder=${folder:-"$(basename "$list" .lst)-parts-of-$parts"}
mkdir -p "$folder"
# shellcheck source=part_files.sh
. "$here/part_files.sh"
# Held while the parts are checked and the jobs submitted; the jobs
# themselves are watched through the queue.
lock_folder slurm_best "$folder" || exit 2

# The jobs submitted for this folder before: while any is queued or running,
# a new array would search the same parts again beside it.
jobs_file=$folder/jobs
if [ -f "$jobs_file" ]; then
  read -r -a earlier < "$jobs_file" || true
  queued=()
  for job in "${earlier[@]}"; do
    # Ended jobs stay known for a while; only those yet to end count.
    if squeue -h --jobs="$job" --states=all -o %T 2> /dev/null |
      grep -qvE '^(BOOT_FAIL|CANCELLED|COMPLETED|DEADLINE|FAILED|NODE_FAIL|OUT_OF_MEMORY|PREEMPTED|REVOKED|TIMEOUT)$'; then
      queued+=("$job")
    fi
  done
  if [ ${#queued[@]} -gt 0 ]; then
    echo "slurm_best: $folder is in use by the jobs ${queued[*]} submitted for it before and still in the" \
      "queue; wait until they end, or cancel them (scancel ${queued[*]})" >&2
    exit 2
  fi
fi

# The numbers, ascending, as the ranges of a job array: "3,7-9".
array_ranges() {
  local spec="" start=$1 previous=$1 k
  shift
  for k in "$@" ""; do
    if [ -n "$k" ] && [ "$k" -eq $((previous + 1)) ]; then
      previous=$k
      continue
    fi
    spec+="${spec:+,}$start"
    if [ "$previous" -ne "$start" ]; then
      spec+="-$previous"
    fi
    start=$k previous=$k
  done
  printf '%s\n' "$spec"
}

# The parts to search: those missing, cut short or damaged since they were
# written.
todo=()
for ((k = 1; k <= parts; ++k)); do
  if ! fault=$(part_sound "$(part_file "$folder" "$k" "$parts")" "$k" "$parts" "$cli"); then
    todo+=("$k")
    if [ "$fault" != missing ]; then
      echo "slurm_best: part $k of $parts is searched again: $fault" >&2
    fi
  fi
done

if [ ${#todo[@]} -eq 0 ]; then
  # shellcheck disable=SC2086 # the sbatch options are words of their own
  merge=$(sbatch --parsable $sbatch_options "$here/slurm_merge.sbatch" "$parts" "$folder" "$cli" "$report" "$csv")
  merge=${merge%%;*}
  printf '%s\n' "$merge" > "$jobs_file"
  echo "parts: all $parts complete already; merge: job $merge"
  exit 0
fi
indices=$(array_ranges "${todo[@]}")
at_once=${at_once:-${#todo[@]}}
# shellcheck disable=SC2086
array=$(MARIVELT_CLUSTER_TOOLS=$here sbatch --parsable --export=ALL $sbatch_options \
          --array="$indices%$at_once" "$here/slurm_part.sbatch" "$parts" "$folder" "$cli" "$list" "$@")
array=${array%%;*}
printf '%s\n' "$array" > "$jobs_file"
# shellcheck disable=SC2086
merge=$(sbatch --parsable $sbatch_options --dependency="afterok:$array" \
          "$here/slurm_merge.sbatch" "$parts" "$folder" "$cli" "$report" "$csv")
merge=${merge%%;*}
printf '%s %s\n' "$array" "$merge" > "$jobs_file"
echo "parts: job $array (array $indices, $at_once at once); merge: job $merge"
