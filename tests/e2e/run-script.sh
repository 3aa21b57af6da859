#!/usr/bin/env bash
# run-script.sh CLIENT SCRIPT: runs SCRIPT headless in a fresh data directory, then NAME.check.
# The first line of the script may carry extra client options: "# options: --speed 10 ...".
set -euo pipefail
client=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
opts=$(sed -n '1s/^# options: //p' "$script")
# CASINO_EMULATOR: the command that runs a cross-built client (qemu-user), set by CMake.
# shellcheck disable=SC2086
${CASINO_EMULATOR:-} "$client" --headless --data-dir "$data" --speed "${E2E_SPEED:-8}" --script "$script" $opts
check="${script%.script}.check"
if [ -f "$check" ]; then
  DATA_DIR="$data" bash "$check"
fi
