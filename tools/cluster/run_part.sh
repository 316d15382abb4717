#!/usr/bin/env bash
# Runs part K of M of one best-six search and leaves it in FOLDER as
# part-K-of-M.part: written under a temporary name and renamed in one step,
# so the file of that name is always a whole part, never a partial one. A
# part already there and sound (whole, its checksum right) is kept and not
# searched again; one damaged since it was written is searched again.
#
#   run_part.sh K M FOLDER MARIVELT_CLI LIST.lst [BEST_OPTIONS...]
set -euo pipefail

if [ $# -lt 5 ]; then
  echo "usage: run_part.sh K M FOLDER MARIVELT_CLI LIST.lst [BEST_OPTIONS...]" >&2
  exit 2
fi
part=$1 parts=$2 folder=$3 cli=$4 list=$5
shift 5

here=$(dirname "$0")
# shellcheck source=part_files.sh
. "$here/part_files.sh"

final=$(part_file "$folder" "$part" "$parts")
if part_sound "$final" "$part" "$parts" "$cli" > /dev/null; then
  echo "part $part of $parts: complete already, kept"
  exit 0
fi
mkdir -p "$folder"
temporary="$folder/.part-$part-of-$parts.$$.$(hostname -s 2>/dev/null || echo host).tmp"
trap 'rm -f "$temporary"' EXIT
"$cli" best "$list" "$@" --part "$part/$parts" --quiet --out "$temporary"
if ! fault=$(part_sound "$temporary" "$part" "$parts" "$cli"); then
  echo "run_part.sh: part $part of $parts as written is not sound: $fault" >&2
  exit 1
fi
mv -f "$temporary" "$final"
