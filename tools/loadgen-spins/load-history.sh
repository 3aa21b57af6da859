#!/usr/bin/env bash
# Spins beside a player who reads the transaction history page after page, against spins
# alone, in one run: ROWS rows of history (10^7 by default), 10 spinning clients, rounds
# alternating, the ratio of each round, and the latency of a page of 50 at the top of the
# history and at its deepest. Loopback only; every run bounded in time.
# usage: load-history.sh BIN_DIR [ROWS [MILLIS_PER_RUN [ROUNDS [CLIENTS]]]]
set -euo pipefail
BIN=$1
ROWS=${2:-10000000}
MILLIS=${3:-3000}
ROUNDS=${4:-3}
CLIENTS=${5:-10}
WORK=$(mktemp -d)
SECRET_FILE=$WORK/launch-secret
(umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$SECRET_FILE")
source "$(dirname "$0")/services-harness.sh"
trap 'stop_services; rm -rf "$WORK"' EXIT
field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) { print $(i+1); exit } }' <<<"$2"; }

mkdir -p "$WORK/db"
"$BIN/loadgen-spins" prepare --db "$WORK/db/casino.db" --users "$CLIENTS" --prefix p-
start_services "$WORK/db" --launch-secret-file "$SECRET_FILE"
URL=$(grep -o 'backend listening on http://127.0.0.1:[0-9]*' "$WORK/db/services.out" | grep -o 'http://.*')
reader=$("$BIN/loadgen-spins" history-player --url "$URL" --file "$WORK/token")
stop_services
echo "filling $ROWS history rows for $reader ($(df -h "$WORK" | awk 'NR == 2 { print $4 }') free)"
"$BIN/loadgen-spins" history-fill --db "$WORK/db/casino.db" --user "$reader" --rows "$ROWS"
start_services "$WORK/db" --launch-secret-file "$SECRET_FILE"
URL=$(grep -o 'backend listening on http://127.0.0.1:[0-9]*' "$WORK/db/services.out" | grep -o 'http://.*')
"$BIN/loadgen-spins" run --port "$GAME_PORT" --db "$WORK/db/casino.db" --secret-file "$SECRET_FILE" --users "$CLIENTS" --prefix p- --millis 500 >/dev/null

echo "page of 50, top of the history:  $("$BIN/loadgen-spins" history-read --url "$URL" --file "$WORK/token" --millis 2000)"
echo "page of 50, deepest page:        $("$BIN/loadgen-spins" history-read --url "$URL" --file "$WORK/token" --millis 2000 --before 60 --fixed 1)"
ratios=""
for round in $(seq "$ROUNDS"); do
  echo "== round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ $((round % 2)) -eq 1 ]; then order=(alone beside); else order=(beside alone); fi
  declare -A RATE
  for how in "${order[@]}"; do
    if [ "$how" = beside ]; then
      "$BIN/loadgen-spins" history-read --url "$URL" --file "$WORK/token" --millis "$MILLIS" >"$WORK/reader.out" &
      rpid=$!
    fi
    line=$("$BIN/loadgen-spins" run --port "$GAME_PORT" --db "$WORK/db/casino.db" --secret-file "$SECRET_FILE" --users "$CLIENTS" --prefix p- --millis "$MILLIS")
    RATE[$how]=$(field spins/s "$line")
    extra=""
    if [ "$how" = beside ]; then wait "$rpid"; extra="; reader: $(cat "$WORK/reader.out")"; fi
    echo "spins $how: ${RATE[$how]} spins/s p99 $(field p99 "$line") ms$extra"
  done
  ratio=$(awk -v a="${RATE[alone]}" -v b="${RATE[beside]}" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
  echo "  beside the history reader / alone: ${ratio}x"
  ratios="$ratios $ratio"
done
echo "== spins beside a history reader at $ROWS rows / spins alone, per round: x[$ratios ]; load average now $(cut -d' ' -f1-3 /proc/loadavg)"
