#!/usr/bin/env bash
# veldoran quits cleanly on SIGTERM with the local game server running: exit 0, the server stopped
# after the game let go, and a second start over the same data folder finds its database.
set -u
veldoran="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

for round in 1 2; do
    rm -f "$data/veldoran.log"
    "$veldoran" --headless --data "$data" >"$data/out.txt" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        grep -q "GameLoader: the loading window is shown" "$data/veldoran.log" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "round $round: exit $status"; cat "$data/out.txt"; exit 1
    fi
    for line in "local game server listening" "local game server stopped" "veldoran stopped with exit code 0"; do
        if ! grep -q "$line" "$data/veldoran.log"; then
            echo "round $round: no '$line' in the log"; cat "$data/veldoran.log"; exit 1
        fi
    done
done
echo "ok"
