#!/usr/bin/env bash
# Submits one best-six search to Slurm: a job array of M parts, at most P
# running at once, and a merge job that starts when every part has ended
# well. Run it in the folder of the funds and tables, on a file system the
# compute nodes share; each part goes to FOLDER/part-K-of-M.part. Submitted
# again, the array skips parts already complete in FOLDER.
#
#   slurm_best.sh [-M PARTS] [-P AT_ONCE] [-d FOLDER] [-c MARIVELT_CLI] [-C CSV]
#                 [-s "SBATCH OPTIONS"] LIST.lst REPORT [BEST_OPTIONS...]
#
# Prints the two job numbers. PARTS defaults to 64, AT_ONCE to PARTS.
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
at_once=${at_once:-$parts}
folder=${folder:-"$(basename "$list" .lst)-parts-of-$parts"}
mkdir -p "$folder"

# shellcheck disable=SC2086 # the sbatch options are words of their own
array=$(MARIVELT_CLUSTER_TOOLS=$here sbatch --parsable --export=ALL $sbatch_options \
          --array="1-$parts%$at_once" "$here/slurm_part.sbatch" "$parts" "$folder" "$cli" "$list" "$@")
array=${array%%;*}
# shellcheck disable=SC2086
merge=$(sbatch --parsable $sbatch_options --dependency="afterok:$array" \
          "$here/slurm_merge.sbatch" "$parts" "$folder" "$cli" "$report" "$csv")
echo "parts: job $array (array 1-$parts, $at_once at once); merge: job ${merge%%;*}"
