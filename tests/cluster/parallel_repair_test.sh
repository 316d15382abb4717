#!/usr/bin/env bash
# A search of 12 funds in 8 parts run to its end with GNU parallel; then one
# finished part is deleted, one cut short and one changed in the middle
# (its last lines intact). The same command run again, its job log saying
# every part is done, searches exactly those three again, leaves the others
# untouched and merges byte for byte the single run's report and CSV.
#
#   parallel_repair_test.sh MARIVELT_CLI TABLES_FOLDER CLUSTER_TOOLS
# Exits 77 (skipped) when GNU parallel is not installed.
set -euo pipefail

cli=$1 tables=$2 tools=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=twelve_funds.sh
. "$here/twelve_funds.sh"

cleanup() {
  rm -rf "$work"
}
start_parallel_test "$tables" 31

# marivelt-cli that notes each part it is asked to search.
cat > noting-cli.sh << NOTING
#!/usr/bin/env bash
previous=""
for argument; do
  if [ "\$previous" = --part ]; then echo "\$argument" >> "$work/searched"; fi
  previous=\$argument
done
exec "$cli" "\$@"
NOTING
chmod +x noting-cli.sh

search=(--range 5-75 --objective return --top 25 --max-class international=40)
"$cli" best twelve.lst --quiet --out single.off --csv single.csv "${search[@]}" > /dev/null
[ "$(wc -l < single.csv)" -eq 26 ] || fail "the single run did not find its 25 rows"

cluster=("$tools/parallel_best.sh" -j 2 -M 8 -d parts -c ./noting-cli.sh -C cluster.csv twelve.lst cluster.off
         "${search[@]}")
"${cluster[@]}" > first-run.log 2>&1 || fail "the first run failed: $(cat first-run.log)"
[ "$(sort -u searched | wc -l)" -eq 8 ] || fail "the first run did not search all 8 parts"
cmp single.off cluster.off || fail "the first merge differs from the single run's"
[ "$(awk 'NR > 1 && $7 == 0' parts/joblog | wc -l)" -eq 8 ] || fail "the job log does not show 8 parts done"

part() {
  echo "parts/part-$1-of-8.part"
}
rm "$(part 3)"
head -c 200 "$(part 5)" > cut-part && mv cut-part "$(part 5)"
# Part 7's fourth result with the last digit of its deviation changed:
# every line is still well formed, and the file still ends with "end" and a
# checksum line.
changed=$(part 7)
cp "$changed" before-change
line=$(grep -n '^result ' "$changed" | sed -n 4p | cut -d: -f1)
[ -n "$line" ] || fail "part 7 has fewer than 4 results"
awk -v line="$line" 'NR == line {
  match($0, /[0-9][^0-9]*$/)
  digit = substr($0, RSTART, 1)
  $0 = substr($0, 1, RSTART - 1) (digit == "1" ? "2" : "1") substr($0, RSTART + 1)
} { print }' before-change > "$changed"
cmp -s before-change "$changed" && fail "part 7 was not changed"
[ "$(tail -n 2 before-change)" = "$(tail -n 2 "$changed")" ] || fail "the change reached the last lines of part 7"
[ "$(wc -l < before-change)" -eq "$(wc -l < "$changed")" ] || fail "the change added or removed a line of part 7"

kept=(1 2 4 6 8)
for k in "${kept[@]}"; do
  stat -c '%i %Y %s' "$(part "$k")" >> kept-before
done
rm -f searched cluster.off cluster.csv
"${cluster[@]}" > second-run.log 2>&1 || fail "the run after the damage failed: $(cat second-run.log)"
[ "$(sort -u searched | tr '\n' ' ')" = "3/8 5/8 7/8 " ] ||
  fail "the second run searched $(sort -u searched | tr '\n' ' '), not parts 3, 5 and 7"
grep -q "part 7 of 8 is searched again: .*the checksum does not match" second-run.log ||
  fail "the change in the middle of part 7 was not found by its checksum: $(cat second-run.log)"
grep -q "part 5 of 8 is searched again: " second-run.log || fail "the cut part 5 was not named"
if grep -q "part 3 of 8 is searched again" second-run.log; then
  fail "the missing part 3 was named as damaged"
fi
for k in "${kept[@]}"; do
  stat -c '%i %Y %s' "$(part "$k")" >> kept-after
done
cmp -s kept-before kept-after || fail "a sound part was rewritten"
cmp single.off cluster.off || fail "the repaired merge differs from the single run's report"
cmp single.csv cluster.csv || fail "the repaired merge differs from the single run's CSV"
echo "a deleted, a cut and a changed part searched again; the merge equals the single run's"
