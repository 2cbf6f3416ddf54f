#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
build=build/release
log="$build/build.log"
mkdir -p "$build"
echo "building…"
# The build's own lines go to a log; only a failure shows them.
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DVELDORAN_TESTS=OFF -DVELDORAN_BENCHMARKS=OFF &&
       cmake --build "$build" --target veldoran; } >"$log" 2>&1; then
  grep -E -A5 "error|Error|FAILED" "$log" | head -n 80 || tail -n 40 "$log"
  echo "the build failed; the whole log is in $log" >&2
  exit 1
fi
exec "$build/src/veldoran" --assets "$root/assets" "$@"
