#!/usr/bin/env bash
# run-window-flow.sh CLIENT SCRIPT [SHOTS_DIR]: the script in a real window (the display, or
# Xvfb when there is none), with each "# shot NAME" line taken as a screenshot into SHOTS_DIR.
set -euo pipefail
client=$1
script=$2
data=$(mktemp -d)
shots=${3:-$data/shots}
trap 'rm -rf "$data"' EXIT
mkdir -p "$shots"
sed -E "s|^# shot (.+)$|screenshot $shots/\1.png|" "$script" > "$data/window.script"
opts=$(sed -n '1s/^# options: //p' "$script")
run=("$client" --data-dir "$data/client" --script "$data/window.script")
# shellcheck disable=SC2086
if [ -n "${DISPLAY:-}" ]; then "${run[@]}" $opts; else xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" $opts; fi
count=0
for name in $(sed -n -E 's/^# shot (.+)$/\1/p' "$script"); do
  png="$shots/$name.png"
  [ -s "$png" ] || { echo "no screenshot $png"; exit 1; }
  count=$((count + 1))
done
echo "$count screenshots in $shots"
