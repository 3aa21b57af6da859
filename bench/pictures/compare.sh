#!/usr/bin/env bash
# The picture benchmark (bench_picture_tiles) of this tree against the same file built in a
# tree of an earlier commit, in one run: compare.sh BUILD_DIR BEFORE_COMMIT.
# BUILD_DIR holds this tree's bench_picture_tiles; the earlier tree is a temporary worktree
# built in Release (only the benchmark and what it links), removed at the end.
set -euo pipefail
build=$(cd "$1" && pwd); before=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${PICTURES_INNER:-}" ]; then
  PICTURES_INNER=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
tree=$(mktemp -d)
trap 'git -C "$here" worktree remove --force "$tree" >/dev/null 2>&1 || rm -rf "$tree"' EXIT
git -C "$here" worktree add --detach "$tree" "$before" >/dev/null
cp "$here/bench/picture_tiles.cpp" "$tree/bench/"
cp "$here/bench/include/ChildServer.h" "$tree/bench/include/"
# The earlier tree's benchmark list gets this benchmark's libraries.
grep -q libs_picture_tiles "$tree/bench/CMakeLists.txt" ||
  sed -i 's/^set(libs_default /set(libs_picture_tiles casino_support_app casino_platform_sdl)\nset(libs_default /' \
    "$tree/bench/CMakeLists.txt"
export CCACHE_BASEDIR="$tree" CCACHE_NOHASHDIR=1
cmake -S "$tree" -B "$tree/rel" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$tree/rel" -j "${BUILD_JOBS:-4}" --target bench_picture_tiles >/dev/null 2>&1
echo "== before ($before), with this tree's art"
CASINO_ASSETS="$build/assets" "$tree/rel/bin/bench_picture_tiles" 2>/dev/null | grep -E "FIGURE|SKIP" || true
echo "== now"
"$build/bin/bench_picture_tiles" 2>/dev/null | grep -E "FIGURE|SKIP" || true
