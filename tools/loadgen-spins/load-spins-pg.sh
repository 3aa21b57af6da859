#!/usr/bin/env bash
# The game server on PostgreSQL, in one run against a durable throw-away cluster: one instance
# at 50 clients against the same spin transaction in plain libpq committed one per spin (50
# sessions), then two instances on the one database with 50 clients each (twice the players,
# as a second instance is there for), their spins/s summed. Rounds alternate the order; loopback only; every run bounded in time.
# usage: load-spins-pg.sh BIN_DIR [MILLIS_PER_RUN [ROUNDS]]
set -euo pipefail
BIN=$1
MILLIS=${2:-3000}
ROUNDS=${3:-3}
CLIENTS=50
WORK=$(mktemp -d)
SECRET_FILE=$WORK/launch-secret
(umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$SECRET_FILE")
source "$(dirname "$0")/services-harness.sh"
source "$(dirname "$0")/pg-cluster.sh"
PIDS=""
trap 'for p in ${PIDS:-}; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; stop_pg; rm -rf "$WORK"' EXIT

start_pg
for prefix in p- q- b-; do "$BIN/loadgen-spins" prepare --db "$PG_URL" --users "$CLIENTS" --prefix "$prefix"; done
start_services "$WORK/a" --database "$PG_URL" --launch-secret-file "$SECRET_FILE"
PORT_A=$GAME_PORT; PIDS="$PIDS $SVC_PID"
start_services "$WORK/b" --database "$PG_URL" --launch-secret-file "$SECRET_FILE"
PORT_B=$GAME_PORT; PIDS="$PIDS $SVC_PID"

field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) { print $(i+1); exit } }' <<<"$2"; }
run() { "$BIN/loadgen-spins" run --port "$1" --db "$PG_URL" --secret-file "$SECRET_FILE" --users "$2" --prefix "$3" --millis "$MILLIS"; }

run "$PORT_A" 10 p- >/dev/null
run "$PORT_B" 10 q- >/dev/null
echo "cores: $(nproc); $MILLIS ms per run; $ROUNDS rounds; durable cluster (fsync, synchronous_commit on)"
printf '%-22s %9s %8s %8s\n' run spins/s p50_ms p99_ms
for round in $(seq "$ROUNDS"); do
  echo "== round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ $((round % 2)) -eq 1 ]; then order=(one baseline two); else order=(two baseline one); fi
  for what in "${order[@]}"; do
    case $what in
      one)
        line=$(run "$PORT_A" "$CLIENTS" p-)
        ONE=$(field spins/s "$line")
        printf '%-22s %9s %8s %8s\n' "one instance" "$ONE" "$(field p50 "$line")" "$(field p99 "$line")" ;;
      baseline)
        line=$("$BIN/loadgen-spins" pg-baseline --db "$PG_URL" --users "$CLIENTS" --prefix b- --millis "$MILLIS")
        BASE=$(field spins/s "$line")
        printf '%-22s %9s %8s %8s\n' "libpq, commit per spin" "$BASE" "$(field p50 "$line")" "$(field p99 "$line")" ;;
      two)
        run "$PORT_A" "$CLIENTS" p- >"$WORK/two-a" &
        a=$!
        run "$PORT_B" "$CLIENTS" q- >"$WORK/two-b" &
        b=$!
        wait "$a" "$b" || true
        la=$(cat "$WORK/two-a"); lb=$(cat "$WORK/two-b")
        TWO=$(awk -v x="$(field spins/s "$la")" -v y="$(field spins/s "$lb")" 'BEGIN { printf "%.0f", x + y }')
        printf '%-22s %9s %8s %8s\n' "two instances" "$TWO" "$(field p50 "$la")/$(field p50 "$lb")" "$(field p99 "$la")/$(field p99 "$lb")" ;;
    esac
  done
  awk -v o="$ONE" -v b="$BASE" -v t="$TWO" \
    'BEGIN { printf "  one instance/baseline %.2fx; two instances/one %.2fx\n", (b > 0 ? o / b : 0), (o > 0 ? t / o : 0) }'
done
# What two instances booked must add up on the one database.
"$BIN/casino-services" --verify --database "$PG_URL" | tail -1
