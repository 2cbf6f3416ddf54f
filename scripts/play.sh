#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELDORAN_TESTS=OFF -DVELDORAN_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target veldoran
exec build/release/src/veldoran --assets "$root/assets" "$@"
