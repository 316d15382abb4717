#!/usr/bin/env bash
# Two runs of GNU parallel on one parts folder: while a run searches its
# parts, a second run on the folder stops at once with exit status 2, names
# the first run's process and computer, and searches nothing. Once the first
# run's script is killed and the parts it started still run, the next run
# names it as stopped and stops too. When those parts have ended, a run
# searches none again and merges the single run's report.
#
#   parallel_lock_test.sh MARIVELT_CLI TABLES_FOLDER CLUSTER_TOOLS
# Exits 77 (skipped) when GNU parallel is not installed.
set -euo pipefail

cli=$1 tables=$2 tools=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=twelve_funds.sh
. "$here/twelve_funds.sh"

first=""
cleanup() {
  if [ -n "$first" ]; then
    touch "$work/gate"
    pkill -KILL -s "$first" 2> /dev/null || true
  fi
  rm -rf "$work"
}
start_parallel_test "$tables" 37

# marivelt-cli that notes each part it is asked to search in NOTES and
# holds the searches of the first run until the file "gate" exists, so that
# the first run is under way for as long as the test needs, on a machine of
# any speed; a later run that wrongly searched would not wait.
cat > gated-cli.sh << GATED
#!/usr/bin/env bash
previous=""
for argument; do
  if [ "\$previous" = --part ]; then echo "\$argument" >> "$work/\$NOTES"; fi
  previous=\$argument
done
if [ "\$1" = best ] && [ "\$NOTES" = first-searched ]; then
  while [ ! -e "$work/gate" ]; do sleep 0.05; done
fi
exec "$cli" "\$@"
GATED
chmod +x gated-cli.sh

search=(--objective deviation --top 20 --min-class bond=10)
"$cli" best twelve.lst --quiet --out single.off "${search[@]}" > /dev/null

cluster=("$tools/parallel_best.sh" -j 2 -M 6 -d parts -c ./gated-cli.sh twelve.lst cluster.off "${search[@]}")
# A session of its own, so that the test can stop all of it at the end.
NOTES=first-searched setsid "${cluster[@]}" > first-run.log 2>&1 &
first=$!
for ((wait = 0; wait < 600; ++wait)); do
  [ -s first-searched ] && break
  sleep 0.05
done
[ -s first-searched ] || fail "the first run did not start a part: $(cat first-run.log)"

host=$(hostname)
status=0
NOTES=second-searched "${cluster[@]}" > second-run.log 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "the second run ended with $status, not 2: $(cat second-run.log)"
expected="parallel_best: parts is in use by process $first on $host; wait until it ends, or stop it"
[ "$(cat second-run.log)" = "$expected" ] || fail "the second run said: $(cat second-run.log)"
[ ! -e second-searched ] || fail "the second run searched a part"

# A killed script leaves GNU parallel and its parts running, and with them
# the lock.
kill -KILL "$first"
{ wait "$first" || true; } 2> /dev/null
pgrep -s "$first" > /dev/null || fail "the first run's parts ended with its script"
status=0
NOTES=third-searched "${cluster[@]}" > third-run.log 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "the third run ended with $status, not 2: $(cat third-run.log)"
expected="parallel_best: parts is in use by process $first on $host, which was stopped while the parts it"
expected+=" started still run; wait until they end, or stop them"
[ "$(cat third-run.log)" = "$expected" ] || fail "the third run said: $(cat third-run.log)"
[ ! -e third-searched ] || fail "the third run searched a part"

touch gate
for ((wait = 0; wait < 1200; ++wait)); do
  pgrep -s "$first" > /dev/null || break
  sleep 0.05
done
pgrep -s "$first" > /dev/null && fail "the first run's parts did not end"
first=""
[ ! -e cluster.off ] || fail "the killed run merged"

NOTES=fourth-searched "${cluster[@]}" > fourth-run.log 2>&1 || fail "the fourth run failed: $(cat fourth-run.log)"
[ ! -e fourth-searched ] || fail "the fourth run searched parts the first run had finished"
cmp single.off cluster.off || fail "the merged report differs from the single run's"
echo "a second run on a folder in use stopped and named its holder; the parts left running were merged"
