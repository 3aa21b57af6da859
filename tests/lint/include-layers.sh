#!/usr/bin/env bash
# The include layering: engine <- net, text, platform <- app <- scenes <- main; the shared
# game data and rate rules (rules) sit under app, scenes and the services; automation
# drives the engine; the local services stand apart from the client; src, services and bench
# never reach into tests/ (bench uses the test support library through its targets). Each
# quoted include "layer/..." must name a layer the including file's own layer may use.
# Packages that npm installs for the benchmark peers (bench/peers/node_modules) are not ours.
# Inside app the folders are floors, lowest first: a folder includes its own and those below
# it, never one above (each is its own CMake target linking the floors below, src/CMakeLists.txt).
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

app_floors="ui shell i18n account menu wallet history lobby reels slot paytable"
all_app=""
for floor in $app_floors; do all_app="$all_app app/$floor"; done

# The app floors a folder may include: its own and those below it.
app_below() {
    local out=""
    for floor in $app_floors; do
        out="$out app/$floor"
        [ "$floor" = "$1" ] && { echo "$out"; return; }
    done
    echo "app/$1"
}

# The layers a file's layer may include (its own included).
allowed() {
    case "$1" in
        src/engine/*) echo "engine" ;;
        src/net/*) echo "engine net" ;;
        src/text/*) echo "engine text" ;;
        src/platform/headless/*) echo "engine platform/headless" ;;
        src/platform/sdl/*) echo "engine platform/sdl platform/webview" ;;
        src/platform/*/*) echo "engine platform/$(echo "$1" | cut -d/ -f3)" ;;
        src/app/*/*) echo "engine net text rules$(app_below "$(echo "$1" | cut -d/ -f3)")" ;;
        src/app/*) echo "engine net text rules$all_app" ;;
        src/scenes/*) echo "engine net text rules$all_app scenes" ;;
        src/automation/*) echo "engine net automation" ;;
        src/main.cpp) echo "engine net text platform/headless platform/sdl$all_app scenes automation services" ;;
        services/*) echo "services rules" ;;
        bench/*) echo "engine net text platform/headless platform/sdl$all_app scenes automation services support" ;;
        *) echo "*" ;;
    esac
}

# The layer an include names: "platform/sdl" for platform headers, "app/lobby" for an app
# floor, else its first folder.
layer_of() {
    case "$1" in
        platform/* | app/*/*) echo "$1" | cut -d/ -f1-2 ;;
        */*) echo "${1%%/*}" ;;
        *) echo "" ;;
    esac
}

status=0
current=""
while IFS=: read -r file _ target; do
    if [ "$file" != "$current" ]; then
        current=$file
        permitted=$(allowed "$file")
    fi
    layer=$(layer_of "$target")
    [ -z "$layer" ] && continue
    if [ "$layer" = "tests" ]; then
        echo "$file includes \"$target\": nothing outside tests/ includes tests/"
        status=1
        continue
    fi
    [ "$permitted" = "*" ] && continue
    case " $permitted " in
        *" $layer "*) ;;
        *) echo "$file includes \"$target\": its layer may include only: $permitted"; status=1 ;;
    esac
done < <(grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=node_modules '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src services bench tools 2>/dev/null |
         sed -E 's/^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2:\3/' | sort -t: -k1,1 -s)
exit $status
