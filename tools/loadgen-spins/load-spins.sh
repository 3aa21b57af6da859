#!/usr/bin/env bash
# The game server against an off-the-shelf peer (bench/peers/spin-peer.js: Node ws +
# better-sqlite3, one transaction per event-loop turn), its own per-spin baseline and the SQLite
# floor (the transaction's SQL alone on one thread, a commit per 50, and per as many spins as a
# load's players can have in flight: the ceiling at that load), all in one run: at 1, 10,
# 50 and 200 clients, in rounds whose order alternates, with the ratios of each round, the CPU
# per spin of each server (its whole process, from /proc) and the load average beside them.
# Then the memory that ten clients that never read cost the server. Loopback only; every run
# bounded in time.
# usage: load-spins.sh BIN_DIR [MILLIS_PER_RUN [ROUNDS [CLIENTS...]]]
set -euo pipefail
BIN=$1
MILLIS=${2:-3000}
ROUNDS=${3:-3}
shift $(($# < 3 ? $# : 3))
LOADS=("$@")
[ ${#LOADS[@]} -gt 0 ] || LOADS=(1 10 50 200)
PEER_DIR="$(cd "$(dirname "$0")/../../bench/peers" && pwd)"
WORK=$(mktemp -d)
# The secret in a file of the owner's: on a command line every local user could read it.
SECRET_FILE=$WORK/launch-secret
(umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$SECRET_FILE")
source "$(dirname "$0")/services-harness.sh"
PIDS=""
trap 'for p in ${PIDS:-}; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$WORK"' EXIT

most=0
for c in "${LOADS[@]}"; do [ "$c" -gt "$most" ] && most=$c; done

declare -A PORT PID
for mode in per-spin batched; do
  mkdir -p "$WORK/$mode"
  "$BIN/loadgen-spins" prepare --db "$WORK/$mode/casino.db" --users "$most" --prefix p-
  start_services "$WORK/$mode" --launch-secret-file "$SECRET_FILE" --commit "$mode"
  PORT[$mode]=$GAME_PORT PID[$mode]=$SVC_PID
  PIDS="$PIDS $SVC_PID"
done
mkdir -p "$WORK/peer"
"$BIN/loadgen-spins" prepare --db "$WORK/peer/casino.db" --users "$most" --prefix p-
node "$PEER_DIR/spin-peer.js" --db "$WORK/peer/casino.db" --secret-file "$SECRET_FILE" >"$WORK/peer/out" 2>&1 &
PID[peer]=$!
PIDS="$PIDS $!"
for _ in $(seq 100); do
  PORT[peer]=$(grep -o 'ws://127.0.0.1:[0-9]*' "$WORK/peer/out" 2>/dev/null | grep -o '[0-9]*$' || true)
  [ -n "${PORT[peer]}" ] && break
  sleep 0.1
done
[ -n "${PORT[peer]}" ] || { echo "the Node peer did not start:" >&2; cat "$WORK/peer/out" >&2; exit 1; }
mkdir -p "$WORK/floor"
"$BIN/loadgen-spins" prepare --db "$WORK/floor/casino.db" --users 50 --prefix p-

TICK=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) { print $(i+1); exit } }' <<<"$2"; }

# A short run against each first: the peer's JIT, the caches and the readers warm up.
for mode in batched peer per-spin; do
  "$BIN/loadgen-spins" run --port "${PORT[$mode]}" --db "$WORK/$mode/casino.db" --secret-file "$SECRET_FILE" --users 10 --prefix p- --millis 500 >/dev/null
done
echo "disk: $("$BIN/loadgen-spins" disk --dir "$WORK" --millis 2000)"
echo "cores: $(nproc); $MILLIS ms per run; $ROUNDS rounds; order alternates by round"
declare -A SUM
for round in $(seq "$ROUNDS"); do
  echo "== round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  floor=$("$BIN/loadgen-spins" floor --db "$WORK/floor/casino.db" --users 50 --prefix p- --batch 50 --millis "$MILLIS")
  floorRate=$(field spins/s "$floor")
  echo "sqlite floor (one thread, commit per 50): $floorRate spins/s"
  # With one spin in flight per player, c players give batches of at most c: the floor at that
  # batch is the most any server could book at that load if the network cost nothing.
  declare -A CEIL=()
  for clients in "${LOADS[@]}"; do
    b=$((clients < 50 ? clients : 50))
    [ -n "${CEIL[$b]:-}" ] && continue
    CEIL[$b]=$(field spins/s "$("$BIN/loadgen-spins" floor --db "$WORK/floor/casino.db" --users 50 --prefix p- --batch "$b" --millis "$MILLIS")")
    [ "$b" -lt 50 ] && echo "sqlite floor (one thread, commit per $b): ${CEIL[$b]} spins/s"
  done
  if [ $((round % 2)) -eq 1 ]; then order=(batched peer per-spin); else order=(per-spin peer batched); fi
  printf '%-9s %7s %9s %8s %8s %9s %12s\n' server clients spins/s p50_ms p99_ms p99.9_ms cpu_us/spin
  for clients in "${LOADS[@]}"; do
    declare -A RATE CPU
    for mode in "${order[@]}"; do
      before=$(cpu_ticks "${PID[$mode]}")
      line=$("$BIN/loadgen-spins" run --port "${PORT[$mode]}" --db "$WORK/$mode/casino.db" --secret-file "$SECRET_FILE" --users "$clients" --prefix p- --millis "$MILLIS")
      after=$(cpu_ticks "${PID[$mode]}")
      spins=$(field spins "$line")
      RATE[$mode]=$(field spins/s "$line")
      CPU[$mode]=$(awk -v d=$((after - before)) -v t="$TICK" -v n="$spins" 'BEGIN { printf "%.1f", (n > 0 ? d / t / n * 1e6 : 0) }')
      printf '%-9s %7s %9s %8s %8s %9s %12s\n' "$mode" "$clients" "${RATE[$mode]}" "$(field p50 "$line")" "$(field p99 "$line")" \
        "$(field p999 "$line")" "${CPU[$mode]}"
    done
    awk -v c="$clients" -v b="${RATE[batched]}" -v p="${RATE[peer]}" -v s="${RATE[per-spin]}" -v f="$floorRate" \
      -v cb="${CPU[batched]}" -v cp="${CPU[peer]}" \
      'BEGIN { printf "  at %s clients: batched/peer %.2fx spins/s, %.2fx cpu/spin; batched/per-spin %.1fx; batched/floor %.2fx\n",
                      c, (p > 0 ? b / p : 0), (cp > 0 ? cb / cp : 0), (s > 0 ? b / s : 0), (f > 0 ? b / f : 0) }'
    SUM[r$clients]="${SUM[r$clients]:-} $(awk -v b="${RATE[batched]}" -v p="${RATE[peer]}" 'BEGIN { printf "%.2f", (p > 0 ? b / p : 0) }')"
    SUM[c$clients]="${SUM[c$clients]:-} $(awk -v b="${CPU[batched]}" -v p="${CPU[peer]}" 'BEGIN { printf "%.2f", (p > 0 ? b / p : 0) }')"
    SUM[f$clients]="${SUM[f$clients]:-} $(awk -v b="${RATE[batched]}" -v f="$floorRate" 'BEGIN { printf "%.2f", (f > 0 ? b / f : 0) }')"
    ceiling=${CEIL[$((clients < 50 ? clients : 50))]}
    SUM[k$clients]="${SUM[k$clients]:-} $(awk -v k="$ceiling" -v p="${RATE[peer]}" 'BEGIN { printf "%.2f", (p > 0 ? k / p : 0) }')"
  done
done
echo "== per round, batched against the peer (spins/s ratio; cpu/spin ratio) and the floor; load average now $(cut -d' ' -f1-3 /proc/loadavg)"
for clients in "${LOADS[@]}"; do
  echo "  $clients clients: spins/s x[${SUM[r$clients]} ]  cpu/spin x[${SUM[c$clients]} ]  of floor x[${SUM[f$clients]} ]  floor at batch $((clients < 50 ? clients : 50)) / peer x[${SUM[k$clients]} ]"
done

# permessage-deflate: bytes a player receives per spin (TCP payload, frames and all) and the
# server's CPU per spin, without and with it, 10 clients, rounds alternating.
echo "== permessage-deflate at 10 clients, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$ROUNDS"); do
  if [ $((round % 2)) -eq 1 ]; then kinds=(0 1); else kinds=(1 0); fi
  for on in "${kinds[@]}"; do
    before=$(cpu_ticks "${PID[batched]}")
    line=$("$BIN/loadgen-spins" run --port "${PORT[batched]}" --db "$WORK/batched/casino.db" --secret-file "$SECRET_FILE" --users 10 --prefix p- --millis "$MILLIS" --deflate "$on")
    after=$(cpu_ticks "${PID[batched]}")
    cpu=$(awk -v d=$((after - before)) -v t="$TICK" -v n="$(field spins "$line")" 'BEGIN { printf "%.1f", (n > 0 ? d / t / n * 1e6 : 0) }')
    printf '  round %s deflate %-3s %9s spins/s %6s bytes/spin %7s cpu_us/spin\n' "$round" "$([ "$on" = 1 ] && echo on || echo off)" \
      "$(field spins/s "$line")" "$(field bytes/spin "$line")" "$cpu"
  done
done

# Ten players that send frames and never read, against the batched server.
pid=${PID[batched]}
before=$(resident_kb "$pid")
"$BIN/loadgen-spins" stall --port "${PORT[batched]}" --db "$WORK/batched/casino.db" --secret-file "$SECRET_FILE" --users 10 --prefix p- --millis "$MILLIS" &
stall=$!
# The largest resident size seen while they stall, sampled every 0.2 s.
during=$before
while kill -0 "$stall" 2>/dev/null; do
  now=$(resident_kb "$pid")
  [ "$now" -gt "$during" ] && during=$now
  sleep 0.2
done
wait "$stall"
awk -v a="$before" -v b="$during" 'BEGIN { printf "ten non-reading clients: server resident %.1f MB -> at most %.1f MB (%+.1f MB)\n", a/1024, b/1024, (b-a)/1024 }'
