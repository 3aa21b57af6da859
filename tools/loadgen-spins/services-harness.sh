# Shared by the load and crash scripts: start and stop one casino-services on free loopback
# ports. Source it with BIN set to the directory holding casino-services and loadgen-spins.

# start_services DIR [casino-services options...]: sets SVC_PID and GAME_PORT.
start_services() {
  local dir=$1; shift
  mkdir -p "$dir"
  "$BIN/casino-services" --data-dir "$dir" --quiet "$@" >"$dir/services.out" 2>&1 &
  SVC_PID=$!
  GAME_PORT=""
  for _ in $(seq 100); do
    GAME_PORT=$(grep -o 'game server at ws://127.0.0.1:[0-9]*' "$dir/services.out" 2>/dev/null | grep -o '[0-9]*$' || true)
    [ -n "$GAME_PORT" ] && return 0
    kill -0 "$SVC_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "casino-services did not start:" >&2
  cat "$dir/services.out" >&2
  return 1
}

# stop_services [SIGNAL]: ends the services started last (TERM unless told) and waits for it.
stop_services() {
  [ -n "${SVC_PID:-}" ] || return 0
  kill "-${1:-TERM}" "$SVC_PID" 2>/dev/null || true
  wait "$SVC_PID" 2>/dev/null || true
  SVC_PID=""
}

# resident_kb PID: the process's resident memory in kB.
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
