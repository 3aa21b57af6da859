#!/usr/bin/env bash
# The include lint against small trees, one include each: what it must refuse and what it
# must let through, among the app's floors especially.
set -euo pipefail
lint=$(dirname "$0")/include-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
# file | include | expected exit status of the lint
while IFS='|' read -r file include expected; do
    tree=$work/case
    rm -rf "$tree"
    mkdir -p "$tree/$(dirname "$file")" "$tree/services" "$tree/bench" "$tree/tools"
    printf '#include "%s"\n' "$include" >"$tree/$file"
    got=0
    "$lint" "$tree" >/dev/null || got=$?
    if [ "$got" != "$expected" ]; then
        echo "$file including \"$include\": lint exit $got, expected $expected"
        status=1
    fi
done <<'CASES'
src/app/account/Login.cpp|app/lobby/APIManager.h|1
src/app/reels/SlotMachineController.cpp|app/slot/WebSocketManager.h|1
src/app/ui/PopupAnimation.cpp|app/wallet/DepoPanel.h|1
src/app/wallet/DepoPanel.cpp|app/ui/PopupAnimation.h|0
src/app/slot/WebSocketManager.cpp|app/reels/SlotMachineController.h|0
src/app/lobby/Clicker.cpp|app/lobby/Clicker.h|0
src/app/newfolder/Thing.cpp|app/ui/PopupAnimation.h|1
src/scenes/TorvanScene.cpp|app/paytable/PayoutRates.h|0
src/app/ui/SpriteSelector.h|platform/sdl/SdlPlatform.h|1
CASES
exit $status
