# shellcheck shell=bash
# The funds of the cluster tests; sourced.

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
