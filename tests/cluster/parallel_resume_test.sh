#!/usr/bin/env bash
# A search of 12 funds in 16 parts run with GNU parallel, stopped hard once
# some parts are written, then run again: the second run searches only the
# parts the first did not finish, no finished part is touched, and the
# merged report and CSV are byte for byte those of the single run.
#
#   parallel_resume_test.sh MARIVELT_CLI TABLES_FOLDER CLUSTER_TOOLS
# Exits 77 (skipped) when GNU parallel is not installed.
set -euo pipefail

cli=$1 tables=$2 tools=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=twelve_funds.sh
. "$here/twelve_funds.sh"

runner=""
cleanup() {
  if [ -n "$runner" ]; then
    pkill -KILL -s "$runner" 2>/dev/null || true
  fi
  rm -rf "$work"
}
start_parallel_test "$tables" 23

# marivelt-cli that notes each part it is asked to search and takes its
# time over it, so that the run can be stopped with some parts written and
# others under way.
cat > slow-cli.sh <<SLOW
#!/usr/bin/env bash
previous=""
for argument; do
  if [ "\$previous" = --part ]; then echo "\$argument" >> "$work/searched"; fi
  previous=\$argument
done
if [ "\$1" = best ]; then sleep 0.5; fi
exec "$cli" "\$@"
SLOW
chmod +x slow-cli.sh

left_out=$(sed -n 3p twelve.lst | tr -d '\r')
search=(--range 10-50 --objective ratio --top 40 --min-class domestic=20 --exclude "$left_out")
"$cli" best twelve.lst --quiet --out single.off --csv single.csv "${search[@]}" > /dev/null
[ "$(wc -l < single.csv)" -eq 41 ] || fail "the single run did not find its 40 rows"

cluster=("$tools/parallel_best.sh" -j 2 -M 16 -d parts -c ./slow-cli.sh -C cluster.csv twelve.lst cluster.off
         "${search[@]}")
# A session of its own, so that the whole run can be stopped at once.
setsid "${cluster[@]}" > first-run.log 2>&1 &
runner=$!
for ((wait = 0; wait < 600; ++wait)); do
  written=$( (ls parts 2>/dev/null || true) | grep -c '^part-.*-of-16\.part$' || true)
  [ "$written" -ge 5 ] && break
  sleep 0.1
done
# GNU parallel puts each job in a process group of its own: stop every
# process of the session, as a crash of the machine would, and wait until
# none is left.
pkill -KILL -s "$runner" || true
{ wait "$runner" || true; } 2>/dev/null
while pgrep -s "$runner" > /dev/null; do
  sleep 0.1
done
runner=""

finished=$(cd parts && ls part-*-of-16.part | sed 's/^part-\([0-9]*\)-of-16.part$/\1/' | sort -n)
count=$(printf '%s\n' "$finished" | wc -l)
[ "$count" -ge 5 ] || fail "only $count parts were written before the stop"
[ "$count" -lt 16 ] || fail "every part was written before the stop: nothing to resume"
[ ! -e cluster.off ] || fail "the first run merged although it was stopped"
for k in $finished; do
  stat -c '%i %Y %s' "parts/part-$k-of-16.part" >> before
done

rm -f searched
"${cluster[@]}" > second-run.log 2>&1 || fail "the resumed run failed: $(cat second-run.log)"
for k in $finished; do
  if grep -qx "$k/16" searched; then
    fail "part $k was finished before the stop but searched again"
  fi
  stat -c '%i %Y %s' "parts/part-$k-of-16.part" >> after
done
cmp -s before after || fail "a finished part was rewritten"
[ "$(sort -u searched | wc -l)" -eq $((16 - count)) ] || fail "the resumed run searched $(sort -u searched | wc -l) parts, not $((16 - count))"
cmp single.off cluster.off || fail "the merged report differs from the single run's"
cmp single.csv cluster.csv || fail "the merged CSV differs from the single run's"

# A third run finds every part complete and searches none.
rm -f searched
"${cluster[@]}" > third-run.log 2>&1 || fail "the third run failed"
[ ! -e searched ] || fail "the third run searched parts again"
cmp single.off cluster.off || fail "the third merge differs"
echo "resumed after $count of 16 parts; merged report equals the single run's"
