#!/usr/bin/env bash
# Starts a single-node Slurm cluster on this machine (munge, slurmctld,
# slurmd; no accounting), submits a 12-fund search as a job array of 8
# parts and its merge with slurm_best.sh, and compares the merged report
# with the single run's. Needs root and the Debian packages slurm-wlm and
# munge; exits 77 (skipped) without them.
#
#   slurm_test.sh MARIVELT_CLI TABLES_FOLDER CLUSTER_TOOLS
set -euo pipefail

cli=$1 tables=$2 tools=$3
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
awk 'BEGIN {
  split("s1 b2 i3 mm", types, " ")
  seed = 29
  for (f = 1; f <= 12; ++f) {
    letter = substr("ABCDEFGHIJKL", f, 1)
    name = "Fund " letter " 15 " types[(f - 1) % 4 + 1] " " letter letter letter letter letter ".mfd"
    for (year = 2024; year > 2009; --year) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      printf "%d %.2f%%\r\n", year, (seed % 6000 - 2000) / 100 > name
    }
    printf "%s\r\n", name > "twelve.lst"
  }
}'
search=(--range 10-50 --objective deviation --top 30 --max-class money=20)
"$cli" best twelve.lst --quiet --out single.off "${search[@]}" > /dev/null

submitted=$("$tools/slurm_best.sh" -M 8 -P 4 -d parts -c "$cli" twelve.lst cluster.off "${search[@]}")
merge_job=${submitted##* }
for ((wait = 0; wait < 1200; ++wait)); do
  [ -z "$(squeue -h -j "$merge_job" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -f cluster.off ] || fail "the merge wrote no report: $(cat slurm-*.out 2>/dev/null)"
cmp single.off cluster.off || fail "the merged report differs from the single run's"
echo "Slurm: 8 parts and their merge give the single run's report"
