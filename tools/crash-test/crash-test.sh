#!/usr/bin/env bash
# The kill -9 campaign: rounds of load against casino-services, each ended by SIGKILL at a
# random moment; after every restart, every acknowledged operation must be in the database,
# the ledger must add up to the balances (the load tool's check of its players, then
# `casino-services --verify` over every account), and PRAGMA integrity_check must say ok.
# usage: crash-test.sh BIN_DIR [ROUNDS]
#
# A workload is a pair of functions, <name>_start ROUND (starts its load in the background and
# appends the pids to LOAD_PIDS) and <name>_check ROUND (exit status 0 when nothing it had
# acknowledged is lost), and optionally <name>_kill ROUND (run at the moment of the kill, after
# the SQLite instance's); add its name to WORKLOADS.
#
# The "pgspins" workload runs two instances on one durable throw-away PostgreSQL cluster, with
# players spread over both; at the kill, one of them dies by SIGKILL while the other goes on
# serving, then it is started again.
set -euo pipefail
BIN=$1
ROUNDS=${2:-4}
WORK=$(mktemp -d)
DATA=$WORK/data
# The secret in a file of the owner's: on a command line every local user could read it.
SECRET_FILE=$WORK/launch-secret
(umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$SECRET_FILE")
source "$(dirname "$0")/../loadgen-spins/services-harness.sh"
source "$(dirname "$0")/../loadgen-spins/pg-cluster.sh"
PG_PIDS=""
trap 'stop_services KILL; for p in ${LOAD_PIDS:-} ${PG_PIDS:-}; do kill -9 "$p" 2>/dev/null || true; done; stop_pg; rm -rf "$WORK"' EXIT

WORKLOADS=(spins pgspins)

# Every account's ledger against its balance, whoever moved it.
verify_all() {
  "$BIN/casino-services" --verify --data-dir "$DATA"
}

spins_start() {
  local round=$1
  "$BIN/loadgen-spins" run --port "$GAME_PORT" --db "$DATA/casino.db" --secret-file "$SECRET_FILE" --users 20 --prefix "r$round-" \
    --millis 10000 --acks "$WORK/spins-$round.acks" >"$WORK/spins-$round.out" 2>&1 &
  LOAD_PIDS="$LOAD_PIDS $!"
}

spins_check() {
  local round=$1
  "$BIN/loadgen-spins" verify --db "$DATA/casino.db" --prefix "r$round-" --acks "$WORK/spins-$round.acks"
}

# Instance N (0 or 1) on the PostgreSQL database; sets PG_PORT[N] and PG_PID[N].
declare -A PG_PORT PG_PID
pg_instance() {
  local saved_pid=${SVC_PID:-} saved_port=${GAME_PORT:-}
  start_services "$WORK/pg$1" --database "$PG_URL" --launch-secret-file "$SECRET_FILE"
  PG_PID[$1]=$SVC_PID PG_PORT[$1]=$GAME_PORT
  PG_PIDS="$PG_PIDS $SVC_PID"
  SVC_PID=$saved_pid GAME_PORT=$saved_port
}

pgspins_start() {
  local round=$1 side
  [ -n "${PG_URL:-}" ] || start_pg
  for side in 0 1; do
    "$BIN/loadgen-spins" prepare --db "$PG_URL" --users 10 --prefix "g$round-$side-"
    if [ -z "${PG_PID[$side]:-}" ] || ! kill -0 "${PG_PID[$side]}" 2>/dev/null; then pg_instance "$side"; fi
  done
  for side in 0 1; do
    "$BIN/loadgen-spins" run --port "${PG_PORT[$side]}" --db "$PG_URL" --secret-file "$SECRET_FILE" --users 10 --prefix "g$round-$side-" \
      --millis 10000 --acks "$WORK/pg-$round-$side.acks" >"$WORK/pg-$round-$side.out" 2>&1 &
    LOAD_PIDS="$LOAD_PIDS $!"
  done
}

# One instance killed under load, the other left running; the killed one comes back.
pgspins_kill() {
  local victim=$(($1 % 2))
  kill -9 "${PG_PID[$victim]}" 2>/dev/null || true
  wait "${PG_PID[$victim]}" 2>/dev/null || true
  pg_instance "$victim"
}

pgspins_check() {
  local round=$1 side status=0
  for side in 0 1; do
    "$BIN/loadgen-spins" verify --db "$PG_URL" --prefix "g$round-$side-" --acks "$WORK/pg-$round-$side.acks" || status=1
  done
  "$BIN/casino-services" --verify --database "$PG_URL" >/dev/null || { echo "pg: ledger does not add up"; status=1; }
  return $status
}

mkdir -p "$DATA"
failures=0
for round in $(seq 1 "$ROUNDS"); do
  "$BIN/loadgen-spins" prepare --db "$DATA/casino.db" --users 20 --prefix "r$round-"
  start_services "$DATA" --launch-secret-file "$SECRET_FILE"
  LOAD_PIDS=""
  for w in "${WORKLOADS[@]}"; do "${w}_start" "$round"; done
  sleep "$(awk -v r="$RANDOM" 'BEGIN { print 1 + (r % 3000) / 1000 }')"
  stop_services KILL
  for w in "${WORKLOADS[@]}"; do
    if declare -F "${w}_kill" >/dev/null; then "${w}_kill" "$round"; fi
  done
  for p in $LOAD_PIDS; do wait "$p" || true; done
  start_services "$DATA" --launch-secret-file "$SECRET_FILE"
  echo "round $round:"
  for w in "${WORKLOADS[@]}"; do
    if ! "${w}_check" "$round"; then failures=$((failures + 1)); fi
  done
  verify_all || failures=$((failures + 1))
  stop_services TERM
done
# Every round's players once more, after the last restart.
for round in $(seq 1 "$ROUNDS"); do
  spins_check "$round" >/dev/null || failures=$((failures + 1))
  pgspins_check "$round" >/dev/null || failures=$((failures + 1))
done
verify_all >/dev/null || failures=$((failures + 1))
if [ "$failures" -ne 0 ]; then
  echo "crash test: $failures check(s) failed"
  exit 1
fi
echo "crash test: $ROUNDS rounds, nothing acknowledged was lost"
