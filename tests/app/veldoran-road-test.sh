#!/usr/bin/env bash
# A play script's road through the program: veldoran --dev-input SCRIPT exits 0, its log holds each
# expected line, and every screenshot the script names is written.
#   veldoran-road-test.sh [--window] [--expect LINE]... VELDORAN SCRIPT [OPTION]...
# --window runs it in a real window (SDL's x11 driver) on a virtual X server; otherwise headless.
set -u
window=0
expect=()
while [ $# -gt 0 ]; do
    case "$1" in
        --window) window=1; shift ;;
        --expect) expect+=("$2"); shift 2 ;;
        *) break ;;
    esac
done
veldoran="$1"
script="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/shots"

run=("$veldoran" --dev-input "$script" --screenshot-dir "$work/shots" --data "$work/data" "$@")
if [ "$window" -eq 1 ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh installs it)"; exit 1; }
    # The X and D-Bus client libraries keep allocations to the end of the process; the headless
    # roads check the game's own leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" >"$work/out.txt" 2>&1
else
    "${run[@]}" --headless >"$work/out.txt" 2>&1
fi
status=$?
if [ "$status" -ne 0 ]; then
    echo "exit $status"; tail -40 "$work/out.txt"; exit 1
fi
for line in "${expect[@]}" "veldoran stopped with exit code 0"; do
    grep -qF -- "$line" "$work/data/veldoran.log" || { echo "no '$line' in the log"; tail -40 "$work/out.txt"; exit 1; }
done
for name in $(grep -o '"screenshot", "name": "[^"]*"' "$script" | sed 's/.*"name": "//; s/"$//'); do
    [ -s "$work/shots/$name.png" ] || { echo "no screenshot $name.png"; ls "$work/shots"; exit 1; }
done
echo "ok"
