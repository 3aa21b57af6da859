#!/usr/bin/env bash
# Idle CPU and memory of the client against a bare SDL window presenting at 60 fps, each for
# SECONDS (default 10) in a 1280x720 window under Xvfb. Usage: measure.sh BUILD_DIR [SECONDS]
# Prints one line per run and the ratios to the bare window of the same renderer kind.
set -euo pipefail
build=$(cd "$1" && pwd); seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${IDLE_INNER:-}" ]; then
  IDLE_INNER=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
tick=$(getconf CLK_TCK)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# measure NAME SETTLE CMD...: CPU % (of one core) and resident MB over SECONDS after SETTLE s.
measure() {
  local name=$1 settle=$2; shift 2
  "$@" >"$data/$name.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then echo "$name: exited early (see log)"; cat "$data/$name.log" | tail -5; return; fi
  local t0 c0 c1 t1
  t0=$(date +%s.%N); c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  c1=$(cpu_ticks "$pid"); t1=$(date +%s.%N)
  local rss; rss=$(rss_mb "$pid")
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  local cpu; cpu=$(awk -v a="$c0" -v b="$c1" -v t="$tick" -v s0="$t0" -v s1="$t1" 'BEGIN {printf "%.2f", (b - a) / t / (s1 - s0) * 100}')
  echo "$name cpu=${cpu}% rss=${rss}MB"
  eval "cpu_$name=$cpu rss_$name=$rss"
}

client() { exec "$build/bin/casino-client" --data-dir "$data/client-$1" --script "$here/$2.script" --renderer "$3"; }
# The lobby shows the announcement's marquee from the second start on (the first registers):
# a quick headless start first.
registered() {
  "$build/bin/casino-client" --headless --speed 8 --data-dir "$data/client-$1" --script "$here/register.script" \
    >"$data/register-$1.log" 2>&1
}

measure bare_default 2 "$build/bin/idle_bare_window"
measure bare_software 2 "$build/bin/idle_bare_window" --software
measure lobby_auto 12 client la lobby auto
measure slot_auto 22 client sa slot auto
measure lobby_accelerated 12 client lg lobby accelerated
measure lobby_software 12 client ls lobby software
registered lm && measure marquee_auto 12 client lm lobby auto
registered lms && measure marquee_software 12 client lms lobby software
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}'; }
echo "ratio lobby_auto/bare_default cpu=$(ratio "${cpu_lobby_auto:-0}" "${cpu_bare_default:-0}")"
echo "ratio slot_auto/bare_default cpu=$(ratio "${cpu_slot_auto:-0}" "${cpu_bare_default:-0}")"
echo "ratio lobby_software/bare_software cpu=$(ratio "${cpu_lobby_software:-0}" "${cpu_bare_software:-0}") rss=$(ratio "${rss_lobby_software:-0}" "${rss_bare_software:-0}")"
echo "ratio lobby_accelerated/bare_default cpu=$(ratio "${cpu_lobby_accelerated:-0}" "${cpu_bare_default:-0}")"
echo "ratio slot_auto/bare_default rss=$(ratio "${rss_slot_auto:-0}" "${rss_bare_default:-0}")"
echo "ratio marquee_auto/bare_default cpu=$(ratio "${cpu_marquee_auto:-0}" "${cpu_bare_default:-0}")"
echo "ratio marquee_software/bare_software cpu=$(ratio "${cpu_marquee_software:-0}" "${cpu_bare_software:-0}") rss=$(ratio "${rss_marquee_software:-0}" "${rss_bare_software:-0}")"
