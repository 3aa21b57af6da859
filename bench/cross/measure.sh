#!/usr/bin/env bash
# The headless client on the phone's processors against x86-64, in one run:
#  - instructions executed by the whole client process for the lobby start (start until the
#    login overlay has uncovered the lobby, then quit), and for 100 paid spins (a run that enters the slot and plays
#    them, less a run that only enters it): guest instructions counted by a qemu-user plugin
#    (insn_count.c) on every processor, x86-64 included (qemu-x86_64), so the ratios compare
#    like with like; x86-64 also under callgrind, the native count;
#  - resident memory in the idle lobby and in the idle slot: VmRSS natively; under qemu the
#    resident pages of the guest's own address space (qemu's translator and its heap left out).
# The client talks to one native casino-services (seeded: every run plays the same spins) on
# loopback. Usage: measure.sh ROOT [ARCH...] (default arm64 armhf; ROOT/build and
# ROOT/build-ARCH must be built). Prints one line per figure, then the ratios.
set -euo pipefail
root=$(cd "$1" && pwd); shift
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)
work=$(mktemp -d)
svc=""
cleanup() {
  [ -n "$svc" ] && kill "$svc" 2>/dev/null && wait "$svc" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

gcc -O2 -shared -fPIC -fvisibility=hidden -o "$work/insn_count.so" "$root/bench/cross/insn_count.c"

"$root/build/bin/casino-services" --data-dir "$work/svc" --port 0 --game-port 0 --dev-controls --quiet \
  --registrations-per-minute 0 --seed 7 >"$work/svc.log" 2>&1 &
svc=$!
for _ in $(seq 100); do grep -q 'game server at' "$work/svc.log" && break; sleep 0.1; done
backend=$(sed -n 's/.*backend listening on //p' "$work/svc.log")
game=$(sed -n 's/.*game server at //p' "$work/svc.log")
[ -n "$backend" ] && [ -n "$game" ] || { echo "casino-services did not start"; cat "$work/svc.log"; exit 1; }

# The scripts: the lobby; the slot entered as a player does; the same and 100 spins.
lobby='wait-until Login.MainMenuScreen shown 120
wait-until MainPage.LoadtorvanChoose shown 120'
enter="$lobby
tap MainPage.LoadtorvanChoose
wait-log Raw Response 120
wait-until TorvanRoom.Connectingpanel hidden 120
wait-until RoomSelector.RoomTexts[2] shown 120
tap TorvanRoom.Torvan
wait-log ✅ Connected to WebSocket server! 120
wait-log 🔄 Balance updated: 120
wait-until WebSocketManager.loadingScreen hidden 120"
# 100 spins as a player starts them: a hold of Spin opens the auto-spin list, then 100.
spins='press WebSocketManager.SentBet
wait 1.2
release WebSocketManager.SentBet
tap WebSocketManager.StartAutoSpin(100)
wait-log ✅ Auto spin finished. 3000'
printf '%s\nquit\n' "$lobby" >"$work/lobby.script"
printf '%s\nquit\n' "$enter" >"$work/slot.script"
printf '%s\n%s\nquit\n' "$enter" "$spins" >"$work/spins.script"
printf '%s\nwait 30\nquit\n' "$lobby" >"$work/lobby-idle.script"
printf '%s\nwait 30\nquit\n' "$enter" >"$work/slot-idle.script"

client_of() {
  case $1 in
    x86-64) echo "$root/build/bin/casino-client" ;;
    *) echo "$root/build-$1/bin/casino-client" ;;
  esac
}
qemu_of() {
  case $1 in x86-64) echo qemu-x86_64 ;; arm64) echo qemu-aarch64 ;; armhf) echo qemu-arm ;; esac
}
run=0
client_args() {  # ARCH SCRIPT SPEED
  run=$((run + 1))
  echo --headless --data-dir "$work/data-$1-$run" --backend-url "$backend" --game-server-url "$game" \
    --assets-dir "$root/build/assets" --seed 7 --speed "$3" --script "$work/$2.script"
}

# insns ARCH SCRIPT: guest instructions of one whole run.
insns() {
  local out="$work/insns-$1-$2-$run.txt"
  # shellcheck disable=SC2046
  "$(qemu_of "$1")" -L / -plugin "$work/insn_count.so,out=$out" "$(client_of "$1")" $(client_args "$1" "$2" 10) \
    >"$work/run.log" 2>&1 || { echo "$1 $2: the client failed"; tail -5 "$work/run.log"; return 1; }
  sed -n 's/^insns //p' "$out"
}
callgrind() {
  # shellcheck disable=SC2046
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$(client_of x86-64)" $(client_args x86-64 "$1" 10) \
    >"$work/run.log" 2>&1 || { echo "callgrind $1: the client failed"; tail -5 "$work/run.log"; return 1; }
  sed -n 's/^summary: //p' "$work/cg.out"
}

guest_space=0xffff0000
# rss ARCH SCRIPT: resident KB at the end of the script's idle half minute (median of the
# last samples, one a second).
guest_rss_kb() {  # PID BASE SIZE: resident KB of the mappings inside the guest's space
  awk -v base="$2" -v size="$3" '
    function hex(s,   n, i, c) { n = 0; s = tolower(s); for (i = 1; i <= length(s); i++) { c = index("0123456789abcdef", substr(s, i, 1)) - 1; n = n * 16 + c } return n }
    /^[0-9a-f]+-[0-9a-f]+ / { split($1, r, "-"); inside = hex(r[1]) >= base && hex(r[2]) <= base + size }
    /^Rss:/ { if (inside) kb += $2 }
    END { print kb + 0 }' "/proc/$1/smaps"
}
rss() {
  local arch=$1 script=$2 samples=() pid
  if [ "$arch" = x86-64 ]; then
    # shellcheck disable=SC2046
    "$(client_of x86-64)" $(client_args x86-64 "$script" 1) >"$work/run.log" 2>&1 &
  else
    # The guest gets a reserved space of its own (as armhf has anyway): qemu reserves it at the
    # lowest free address, above the host's mmap_min_addr (4 KiB), before anything else.
    # shellcheck disable=SC2046
    "$(qemu_of "$arch")" -L / -R "$guest_space" "$(client_of "$arch")" \
      $(client_args "$arch" "$script" 1) >"$work/run.log" 2>&1 &
  fi
  pid=$!
  local base=0 size=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$arch" = x86-64 ]; then
      samples+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)")
    else
      if [ "$size" = 0 ]; then
        if head -1 "/proc/$pid/maps" 2>/dev/null | grep -q '^0*1000-'; then base=4096; size=$((guest_space));
        else echo "$arch: the guest space is not at 0x1000"; kill "$pid"; return 1; fi
      fi
      [ "$size" != 0 ] && samples+=("$(guest_rss_kb "$pid" "$base" "$size" 2>/dev/null || echo 0)")
    fi
    sleep 1
  done
  wait "$pid" || { echo "$arch $script: the client failed"; tail -5 "$work/run.log"; return 1; }
  # The last ten samples before the end: the idle screen.
  printf '%s\n' "${samples[@]: -12:10}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}

declare -A lobby_i spins_i lobby_r slot_r
for arch in x86-64 "${arches[@]}"; do
  l=$(insns "$arch" lobby); s=$(insns "$arch" slot); p=$(insns "$arch" spins)
  lobby_i[$arch]=$l
  spins_i[$arch]=$((p - s))
  echo "$arch instructions: lobby start $l, slot entry run $s, with 100 spins $p, 100 spins $((p - s))"
  lobby_r[$arch]=$(rss "$arch" lobby-idle)
  slot_r[$arch]=$(rss "$arch" slot-idle)
  echo "$arch resident: lobby ${lobby_r[$arch]} KB, slot ${slot_r[$arch]} KB"
done
cl=$(callgrind lobby); cs=$(callgrind slot); cp=$(callgrind spins)
echo "x86-64 callgrind: lobby start $cl, 100 spins $((cp - cs))"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
for arch in "${arches[@]}"; do
  echo "ratio $arch/x86-64: instructions lobby start $(ratio "${lobby_i[$arch]}" "${lobby_i[x86-64]}")," \
    "100 spins $(ratio "${spins_i[$arch]}" "${spins_i[x86-64]}");" \
    "resident lobby $(ratio "${lobby_r[$arch]}" "${lobby_r[x86-64]}"), slot $(ratio "${slot_r[$arch]}" "${slot_r[x86-64]}")"
done
