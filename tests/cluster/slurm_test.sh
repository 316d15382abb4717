#!/usr/bin/env bash
# Starts a single-node Slurm cluster on this machine (munge, slurmctld,
# slurmd; no accounting), submits a 12-fund search as a job array of 8
# parts and its merge with slurm_best.sh, and compares the merged report
# with the single run's. Then deletes one part and changes another in the
# middle: submitted again, the array holds exactly those two, a submission
# beside it is refused while it waits in the queue, and the merge is again
# the single run's. Needs root and the Debian packages slurm-wlm and munge;
# exits 77 (skipped) without them.
#
#   slurm_test.sh MARIVELT_CLI TABLES_FOLDER CLUSTER_TOOLS
set -euo pipefail

cli=$1 tables=$2 tools=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=twelve_funds.sh
. "$here/twelve_funds.sh"
for program in munged slurmctld slurmd sbatch; do
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "$program is not installed: skipped"
    exit 77
  fi
done
if [ "$(id -u)" -ne 0 ]; then
  echo "a Slurm node needs root: skipped"
  exit 77
fi

work=$(mktemp -d /tmp/marivelt-slurm.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for ((wait = 0; wait < 100; ++wait)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  rm -rf "$work" || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/state/*.log; do
    [ -f "$log" ] && { echo "== $log"; tail -n 20 "$log"; } >&2
  done
  exit 1
}

# Waits up to 10 seconds for a file to be written.
wait_for_file() {
  for ((wait = 0; wait < 100; ++wait)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "$1 was not written"
}

state=$work/state
mkdir -p "$state/munge" "$state/spool" "$state/ctld"
chmod 700 "$state/munge"
dd if=/dev/urandom of="$state/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$state/munge/munge.key"
munge_socket=$state/munge/munge.socket
munged --key-file="$state/munge/munge.key" --socket="$munge_socket" --pid-file="$state/munge/munged.pid" \
  --log-file="$state/munge.log" --seed-file="$state/munge/seed" --force
pids+=("$(cat "$state/munge/munged.pid")")

node=$(hostname -s)
processors=$(nproc)
cat > "$state/slurm.conf" <<CONF
ClusterName=marivelt
SlurmctldHost=$node
SlurmUser=root
SlurmctldPort=$((20000 + RANDOM % 10000))
SlurmdPort=$((30000 + RANDOM % 10000))
AuthType=auth/munge
AuthInfo=socket=$munge_socket
CredType=cred/munge
StateSaveLocation=$state/ctld
SlurmdSpoolDir=$state/spool
SlurmctldPidFile=$state/slurmctld.pid
SlurmdPidFile=$state/slurmd.pid
SlurmctldLogFile=$state/slurmctld.log
SlurmdLogFile=$state/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
ReturnToService=2
MpiDefault=none
NodeName=$node CPUs=$processors State=UNKNOWN
PartitionName=main Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$state/slurm.conf
slurmctld -f "$SLURM_CONF"
wait_for_file "$state/slurmctld.pid"
pids+=("$(cat "$state/slurmctld.pid")")
slurmd -f "$SLURM_CONF"
wait_for_file "$state/slurmd.pid"
pids+=("$(cat "$state/slurmd.pid")")
for ((wait = 0; wait < 300; ++wait)); do
  sinfo -h -o '%t' 2>/dev/null | grep -qE '^(idle|mix)' && break
  sleep 0.1
done
sinfo -h -o '%t' | grep -qE '^(idle|mix)' || fail "the node did not come up"

data=$work/data
mkdir -p "$data"
cp "$tables"/allocate.ini "$tables"/allocate2.ini "$data"
cd "$data"
write_twelve_funds 29 twelve.lst
search=(--range 10-50 --objective deviation --top 30 --max-class money=20)
"$cli" best twelve.lst --quiet --out single.off "${search[@]}" > /dev/null

# marivelt-cli that notes each part it is asked to search.
cat > noting-cli.sh << NOTING
#!/usr/bin/env bash
previous=""
for argument; do
  if [ "\$previous" = --part ]; then echo "\$argument" >> "$data/searched"; fi
  previous=\$argument
done
exec "$cli" "\$@"
NOTING
chmod +x noting-cli.sh

# Waits up to two minutes for a job to leave the queue.
wait_for_job() {
  for ((wait = 0; wait < 1200; ++wait)); do
    [ -z "$(squeue -h --jobs="$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "job $1 did not end"
}

# slurm_best.sh with the test's parts, options and search; OPTIONS... first.
submit() {
  "$tools/slurm_best.sh" -M 8 -P 4 -d parts -c "$data/noting-cli.sh" "$@" twelve.lst cluster.off "${search[@]}"
}
submitted=$(submit)
wait_for_job "${submitted##* }"
[ -f cluster.off ] || fail "the merge wrote no report: $(cat slurm-*.out 2>/dev/null)"
cmp single.off cluster.off || fail "the merged report differs from the single run's"
[ "$(sort -u searched | wc -l)" -eq 8 ] || fail "the array did not search all 8 parts"

# Part 2 deleted, part 5 changed in the middle (the last digit of its
# second result's deviation): submitted again, held in the queue, the array
# holds exactly those two parts.
rm parts/part-2-of-8.part
changed=parts/part-5-of-8.part
line=$(grep -n '^result ' "$changed" | sed -n 2p | cut -d: -f1)
[ -n "$line" ] || fail "part 5 has fewer than 2 results"
awk -v line="$line" 'NR == line {
  match($0, /[0-9][^0-9]*$/)
  digit = substr($0, RSTART, 1)
  $0 = substr($0, 1, RSTART - 1) (digit == "1" ? "2" : "1") substr($0, RSTART + 1)
} { print }' "$changed" > changed-part
[ "$(tail -n 2 changed-part)" = "$(tail -n 2 "$changed")" ] || fail "the change reached the last lines of part 5"
mv changed-part "$changed"
rm -f searched cluster.off
submitted=$(submit -s --hold 2> repair.log) || fail "the repair was not submitted: $(cat repair.log)"
grep -q "part 5 of 8 is searched again: .*the checksum does not match" repair.log ||
  fail "the change in part 5 was not found by its checksum: $(cat repair.log)"
array_job=$(echo "$submitted" | sed -n 's/^parts: job \([0-9]*\) (array 2,5, 4 at once); merge: job [0-9]*$/\1/p')
merge_job=${submitted##* }
[ -n "$array_job" ] || fail "the repair was not an array of parts 2 and 5: $submitted"

# While those jobs wait in the queue, the folder is theirs.
status=0
submit > refused.log 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a submission beside queued jobs ended with $status, not 2: $(cat refused.log)"
expected="slurm_best: parts is in use by the jobs $array_job $merge_job submitted for it before and still in the"
expected+=" queue; wait until they end, or cancel them (scancel $array_job $merge_job)"
[ "$(cat refused.log)" = "$expected" ] || fail "the refused submission said: $(cat refused.log)"

scontrol release "$array_job,$merge_job"
wait_for_job "$merge_job"
[ "$(sort -u searched | tr '\n' ' ')" = "2/8 5/8 " ] ||
  fail "the repair searched $(sort -u searched 2>/dev/null | tr '\n' ' '), not parts 2 and 5"
[ -f cluster.off ] || fail "the repair's merge wrote no report: $(cat slurm-*.out 2>/dev/null)"
cmp single.off cluster.off || fail "the repaired report differs from the single run's"

# Every part sound: only the merge is submitted.
rm -f searched cluster.off
submitted=$(submit)
[[ $submitted == "parts: all 8 complete already; merge: job "* ]] || fail "submitted: $submitted"
wait_for_job "${submitted##* }"
[ ! -e searched ] || fail "a part was searched again although all were sound"
cmp single.off cluster.off || fail "the merge of sound parts differs from the single run's"
echo "Slurm: 8 parts and their merge, and a repair of a deleted and a changed part, give the single run's report"
