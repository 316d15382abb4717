# shellcheck shell=bash
# Names, checks and the folder lock the cluster scripts share; sourced.

# The file of part K of M in FOLDER: FOLDER/part-K-of-M.part.
part_file() {
  printf '%s/part-%s-of-%s.part\n' "$1" "$2" "$3"
}

# Whether FILE looks like a whole part K of M as marivelt-cli writes it: the
# first line of the format's version, the line "part K of M", and "end"
# followed by the checksum line last. A file cut short lacks the last two.
# Cheap, but blind to damage in the middle: part_sound reads the whole file.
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

# Whether FILE is a sound part K of M: complete, and read without fault by
# MARIVELT_CLI, which checks the checksum of every line and each field as a
# merge does. Prints why when it is not: "missing", or the fault found. Run
# it where marivelt-cli finds the tables, as for the search.
part_sound() {
  local file=$1 part=$2 parts=$3 cli=$4
  if [ ! -e "$file" ]; then
    echo "missing"
    return 1
  fi
  if ! part_complete "$file" "$part" "$parts"; then
    echo "not a whole part $part of $parts: cut short, or of another format or share"
    return 1
  fi
  # A merge reads each part whole before it looks for the others, so a part
  # merged alone is refused, when it is sound, only for the first part it
  # lacks; a single part of one merges.
  local scratch reason status=0
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/marivelt-part-check.XXXXXX")
  reason=$("$cli" merge "$file" --quiet --out "$scratch/merged.off" 2>&1 > /dev/null) || status=$?
  rm -rf "$scratch"
  local lacking=$((part == 1 ? 2 : 1))
  if [ "$status" -eq 0 ] || { [[ $reason != *$'\n'* ]] &&
    [[ $reason == "marivelt-cli: \""*"\": part $lacking of $parts of this search is missing" ]]; }; then
    return 0
  fi
  printf '%s\n' "${reason#marivelt-cli: }"
  return 1
}

# Takes the lock of FOLDER for this shell and every process it starts, so
# that one run at a time searches its parts: FOLDER/lock, held with flock on
# a descriptor the children inherit. A run whose script was killed still
# holds it while the parts it started run. The file names the holder. When
# another run holds the lock, says who on standard error, as SCRIPT, and
# returns 1.
lock_folder() {
  local script=$1 folder=$2
  local lock=$folder/lock
  if ! command -v flock > /dev/null 2>&1; then
    echo "$script: flock is not installed (Debian package \"util-linux\")" >&2
    return 1
  fi
  # Opened for reading and writing: unlike ">", it does not empty the
  # holder's name.
  exec {folder_lock}<> "$lock"
  if flock -n "$folder_lock"; then
    printf '%s %s\n' "$$" "$(hostname)" > "$lock"
    return 0
  fi
  local pid="" host=""
  read -r pid host < "$lock" || true
  local holder="another run" advice="wait until it ends, or stop it"
  if [ -n "$pid" ] && [ -n "$host" ]; then
    holder="process $pid on $host"
    if [ "$host" = "$(hostname)" ] && [ ! -d "/proc/$pid" ]; then
      holder+=", which was stopped while the parts it started still run"
      advice="wait until they end, or stop them"
    fi
  fi
  echo "$script: $folder is in use by $holder; $advice" >&2
  exec {folder_lock}>&-
  return 1
}
