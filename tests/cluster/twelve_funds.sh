# shellcheck shell=bash
# The funds of the cluster tests and the start of the GNU parallel tests;
# sourced.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Writes twelve fund files of fifteen years into the working folder,
# domestic, bond, international and money in turn, their returns from a
# fixed linear congruential sequence started at SEED, and the list LIST
# that names them.
write_twelve_funds() {
  local seed=$1 list=$2
  awk -v seed="$seed" -v list="$list" 'BEGIN {
    split("s1 b2 i3 mm", types, " ")
    for (f = 1; f <= 12; ++f) {
      letter = substr("ABCDEFGHIJKL", f, 1)
      name = "Fund " letter " 15 " types[(f - 1) % 4 + 1] " " letter letter letter letter letter ".mfd"
      for (year = 2024; year > 2009; --year) {
        seed = (seed * 1103515245 + 12345) % 2147483648
        printf "%d %.2f%%\r\n", year, (seed % 6000 - 2000) / 100 > name
      }
      printf "%s\r\n", name > list
    }
  }'
}

# The start of a GNU parallel test: skips it (exit 77) when GNU parallel is
# not installed, else makes the working folder $work, removed on exit by the
# caller's function `cleanup`, copies the tables of TABLES into it, enters
# it and writes the twelve funds of SEED with their list twelve.lst.
start_parallel_test() {
  local tables=$1 seed=$2
  if ! command -v parallel > /dev/null 2>&1; then
    echo "GNU parallel is not installed: skipped"
    exit 77
  fi
  work=$(mktemp -d)
  trap cleanup EXIT
  cp "$tables"/allocate.ini "$tables"/allocate2.ini "$work"
  cd "$work" || exit 1
  write_twelve_funds "$seed" twelve.lst
}
