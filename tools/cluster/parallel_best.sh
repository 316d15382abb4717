#!/usr/bin/env bash
# Runs one best-six search as M parts with GNU parallel, on this machine or
# over SSH, and merges them into the report.
#
#   parallel_best.sh [-j SLOTS] [-M PARTS] [-d FOLDER] [-r RETRIES] [-c MARIVELT_CLI]
#                    [-S SSHLOGIN]... [-B BASEFILE]... [-C CSV]
#                    LIST.lst REPORT [BEST_OPTIONS...]
#
# Each part K of M is written to FOLDER/part-K-of-M.part (see run_part.sh).
# A rerun of the same command resumes and repairs: it checks every part in
# the folder (whole, its checksum right) and searches exactly those that are
# missing or fail the check, whatever the job log FOLDER/joblog of an
# earlier run says. One run at a time uses a folder (FOLDER/lock). M
# defaults to four times the job slots, so that parts of unequal length
# balance. Run it in the folder of the funds and tables, as marivelt-cli.
set -euo pipefail

usage() {
  sed -n '4,6p' "$0" | sed 's/^# *//' >&2
  exit 2
}

here=$(cd "$(dirname "$0")" && pwd)
slots=""
parts=""
folder=""
retries=3
cli=marivelt-cli
csv=""
logins=()
basefiles=()
while getopts "j:M:d:r:c:S:B:C:h" option; do
  case $option in
    j) slots=$OPTARG ;;
    M) parts=$OPTARG ;;
    d) folder=$OPTARG ;;
    r) retries=$OPTARG ;;
    c) cli=$OPTARG ;;
    S) logins+=("$OPTARG") ;;
    B) basefiles+=("$OPTARG") ;;
    C) csv=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
list=$1 report=$2
shift 2

if ! command -v parallel >/dev/null 2>&1; then
  echo "parallel_best: GNU parallel is not installed (Debian package \"parallel\")" >&2
  exit 2
fi
slots=${slots:-$(nproc)}
machines=$(( ${#logins[@]} > 0 ? ${#logins[@]} : 1 ))
parts=${parts:-$(( 4 * slots * machines ))}
folder=${folder:-"$(basename "$list" .lst)-parts-of-$parts"}
mkdir -p "$folder"
runner=$here/run_part.sh
# shellcheck source=part_files.sh
. "$here/part_files.sh"
lock_folder parallel_best "$folder" || exit 2

# The search this folder holds: a rerun with other arguments would mix
# parts of two searches, so it is refused.
search="$folder/search"
printf '%q ' "$list" "$parts" "$@" > "$search.new"
if [ -f "$search" ] && ! cmp -s "$search" "$search.new"; then
  rm -f "$search.new"
  echo "parallel_best: $folder holds the parts of another search ($(cat "$search")); choose another folder" >&2
  exit 2
fi
mv -f "$search.new" "$search"

remote=()
if [ ${#logins[@]} -gt 0 ]; then
  for login in "${logins[@]}"; do
    remote+=(--sshlogin "$login")
  done
  # Every machine has marivelt-cli and these scripts at the same place; a
  # working folder of the same name gets the list and the -B files (the
  # funds and tables) once, and each part comes back to this folder.
  remote+=(--workdir ... --basefile "$list")
  for file in "${basefiles[@]}"; do
    remote+=(--basefile "$file")
  done
  remote+=(--return "$folder/part-{}-of-$parts.part" --cleanup)
fi

# The parts to search: those missing, cut short or damaged since they were
# written. The check is made here, where the parts are, since over SSH a
# part is searched on a computer that does not hold the folder.
todo=()
for ((k = 1; k <= parts; ++k)); do
  if ! fault=$(part_sound "$(part_file "$folder" "$k" "$parts")" "$k" "$parts" "$cli"); then
    todo+=("$k")
    if [ "$fault" != missing ]; then
      echo "parallel_best: part $k of $parts is searched again: $fault" >&2
    fi
  fi
done
if [ ${#todo[@]} -lt "$parts" ]; then
  echo "$((parts - ${#todo[@]})) of $parts parts complete already; searching ${#todo[@]}"
fi

if [ ${#todo[@]} -gt 0 ]; then
  printf '%s\n' "${todo[@]}" |
    parallel -q --will-cite --jobs "$slots" --joblog "$folder/joblog" --retries "$retries" \
      "${remote[@]}" "$runner" {} "$parts" "$folder" "$cli" "$list" "$@"
fi

files=()
for ((k = 1; k <= parts; ++k)); do
  files+=("$folder/part-$k-of-$parts.part")
done
merge=("$cli" merge "${files[@]}" --out "$report")
if [ -n "$csv" ]; then
  merge+=(--csv "$csv")
fi
"${merge[@]}"
