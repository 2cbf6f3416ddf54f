#!/usr/bin/env bash
# Installs what is missing, builds everything with sanitizers and warnings as errors, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

# The C++ files a change touches must be formatted.
bash scripts/check-format.sh

build=build/ci
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DVELDORAN_SANITIZE=ON -DVELDORAN_WERROR=ON -DVELDORAN_BENCHMARKS=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The battle tick's allocation test again without the sanitizers, whose allocator and
# instrumentation differ from a normal build's.
plain=build/ci-plain
cmake -S . -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELDORAN_WERROR=ON >/dev/null
cmake --build "$plain" --target battle_alloc_tests
"$plain/tests/battle_alloc_tests"

# Every battle data file under assets/ must pass the validator.
"$build/tools/validate-data" --complete assets

# The program itself: the headless road through the game's start must exit 0, with the loading
# window shown, the login against the local server and the game entered (a few seconds).
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
log="$data/run.log"
"$build/src/veldoran" --headless --dev-input "$root/tests/app/data/road-login.json" --assets "$root/assets" \
  --data "$data" 2>"$log" || { cat "$log"; echo "the headless road through the login failed"; exit 1; }
for line in "GameLoader: the loading window is shown" "entered the game as " "the play script's road is complete"; do
  grep -qF "$line" "$log" || { cat "$log"; echo "the headless road logged no '$line'"; exit 1; }
done

# The benchmarks must run (their timings are read by hand, not judged here).
for bench in "$build"/bench/*_bench; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_min_time=0.01 >/dev/null 2>"$data/bench.log" || { cat "$data/bench.log"; echo "$bench failed"; exit 1; }
done
echo "All tests passed."
