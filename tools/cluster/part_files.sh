# Names and checks of the part files the cluster scripts share; sourced.

# The file of part K of M in FOLDER: FOLDER/part-K-of-M.part.
part_file() {
  printf '%s/part-%s-of-%s.part\n' "$1" "$2" "$3"
}

# Whether FILE is a whole part K of M as marivelt-cli writes it: the first
# line of the format's version, the line "part K of M", and "end" followed
# by the checksum line last. A file cut short lacks the last two; the
# checksum itself is checked again by the merge.
part_complete() {
  local file=$1 part=$2 parts=$3
  [ -f "$file" ] || return 1
  [ "$(head -n 1 "$file" | tr -d '\r')" = "Marivelt best-six part, version 3" ] || return 1
  grep -q "^part $part of $parts"$'\r'"\?\$" "$file" || return 1
  local tail_lines
  tail_lines=$(tail -n 2 "$file" | tr -d '\r')
  [ "$(printf '%s\n' "$tail_lines" | head -n 1)" = "end" ] || return 1
  printf '%s\n' "$tail_lines" | tail -n 1 | grep -q '^checksum [0-9a-f]\{16\}$'
}
