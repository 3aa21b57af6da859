#!/usr/bin/env bash
# The kill -9 campaign: rounds of load against casino-services, each ended by SIGKILL at a
# random moment; after every restart, every acknowledged operation must be in the database,
# the ledger must add up to the balances (the load tool's check of its players, then
# `casino-services --verify` over every account), and PRAGMA integrity_check must say ok.
# usage: crash-test.sh BIN_DIR [ROUNDS]
#
# A workload is a pair of functions, <name>_start ROUND (starts its load in the background and
# appends the pids to LOAD_PIDS) and <name>_check ROUND (exit status 0 when nothing it had
# acknowledged is lost); add its name to WORKLOADS.
set -euo pipefail
BIN=$1
ROUNDS=${2:-4}
WORK=$(mktemp -d)
DATA=$WORK/data
# The secret in a file of the owner's: on a command line every local user could read it.
SECRET_FILE=$WORK/launch-secret
(umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$SECRET_FILE")
source "$(dirname "$0")/../loadgen-spins/services-harness.sh"
trap 'stop_services KILL; for p in ${LOAD_PIDS:-}; do kill "$p" 2>/dev/null || true; done; rm -rf "$WORK"' EXIT

WORKLOADS=(spins)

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

mkdir -p "$DATA"
failures=0
for round in $(seq 1 "$ROUNDS"); do
  "$BIN/loadgen-spins" prepare --db "$DATA/casino.db" --users 20 --prefix "r$round-"
  start_services "$DATA" --launch-secret-file "$SECRET_FILE"
  LOAD_PIDS=""
  for w in "${WORKLOADS[@]}"; do "${w}_start" "$round"; done
  sleep "$(awk -v r="$RANDOM" 'BEGIN { print 1 + (r % 3000) / 1000 }')"
  stop_services KILL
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
done
verify_all >/dev/null || failures=$((failures + 1))
if [ "$failures" -ne 0 ]; then
  echo "crash test: $failures check(s) failed"
  exit 1
fi
echo "crash test: $ROUNDS rounds, nothing acknowledged was lost"
