#!/usr/bin/env bash
# Spins per second and latency at 1, 10 and 50 clients, batched group commit against the
# per-spin baseline in the same run (runs interleaved), then the memory that ten clients that
# never read cost the server. Loopback only; every run bounded in time.
# usage: load-spins.sh BIN_DIR [MILLIS_PER_RUN]
set -euo pipefail
BIN=$1
MILLIS=${2:-5000}
WORK=$(mktemp -d)
# The secret in a file of the owner's: on a command line every local user could read it.
SECRET_FILE=$WORK/launch-secret
(umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$SECRET_FILE")
source "$(dirname "$0")/services-harness.sh"
trap 'for p in ${PIDS:-}; do kill "$p" 2>/dev/null || true; done; rm -rf "$WORK"' EXIT

declare -A PORT
PIDS=""
for mode in per-spin batched; do
  mkdir -p "$WORK/$mode"
  "$BIN/loadgen-spins" prepare --db "$WORK/$mode/casino.db" --users 50 --prefix p-
  start_services "$WORK/$mode" --launch-secret-file "$SECRET_FILE" --commit "$mode"
  PORT[$mode]=$GAME_PORT
  PIDS="$PIDS $SVC_PID"
done

# The disk's own latency for a durable write, before and after: the floor under every commit.
echo "disk before: $("$BIN/loadgen-spins" disk --dir "$WORK" --millis 2000)"
declare -A RATE
printf '%-9s %7s %9s %8s %8s\n' mode clients spins/s p50_ms p99_ms
for clients in 1 10 50; do
  for mode in per-spin batched; do
    line=$("$BIN/loadgen-spins" run --port "${PORT[$mode]}" --secret-file "$SECRET_FILE" --users "$clients" --prefix p- --millis "$MILLIS")
    read -r rate p50 p99 <<<"$(awk '{ for (i = 1; i <= NF; ++i) { if ($i == "spins/s") r = $(i+1); if ($i == "p50") a = $(i+1); if ($i == "p99") b = $(i+1) } } END { print r, a, b }' <<<"$line")"
    RATE[$mode$clients]=$rate
    printf '%-9s %7s %9s %8s %8s\n' "$mode" "$clients" "$rate" "$p50" "$p99"
  done
done
echo "disk after:  $("$BIN/loadgen-spins" disk --dir "$WORK" --millis 2000)"
for clients in 1 10 50; do
  awk -v c="$clients" -v b="${RATE[batched$clients]}" -v p="${RATE[per-spin$clients]}" \
    'BEGIN { printf "batched / per-spin at %s clients: %.1fx\n", c, (p > 0 ? b / p : 0) }'
done

# Ten players that send frames and never read, against the batched server.
pid=$(echo $PIDS | awk '{ print $2 }')
before=$(resident_kb "$pid")
"$BIN/loadgen-spins" stall --port "${PORT[batched]}" --secret-file "$SECRET_FILE" --users 10 --prefix p- --millis "$MILLIS" &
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
