#!/usr/bin/env bash
# GCC 12 destroys a lambda that is written inside a co_await expression twice, so a capture
# that owns something (a shared or weak pointer, a string, a handle) is released twice.
# Routines must build such lambdas as named locals first; this check finds the ones that don't.
# Reference captures and [this] are fine.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
status=0
while IFS= read -r hit; do
  captures=$(printf '%s\n' "$hit" | sed -E 's/^[^:]*:[0-9]+://' | grep -oE '\[[^][]*\][[:space:]]*(\(|\{|mutable)' | sed -E 's/^\[([^][]*)\].*/\1/' || true)
  while IFS= read -r list; do
    [ -z "$list" ] && continue
    IFS=',' read -ra items <<< "$list"
    for item in "${items[@]}"; do
      item=$(printf '%s' "$item" | tr -d '[:space:]')
      case "$item" in ""|"&"|"="|this|"*this"|\&*) ;;
        *) echo "owning capture '$item' inside co_await: $hit"; status=1 ;;
      esac
    done
  done <<< "$captures"
done < <(grep -rnE 'co_await[^;]*\[[^][]*\][[:space:]]*(\(|\{|mutable)' "$root/src" --include='*.cpp' --include='*.h' || true)
exit $status
