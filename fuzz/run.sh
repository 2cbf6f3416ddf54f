#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs one of them for a minute: the record's JSON
# reader (RecordJsonFuzzer), the opponent script builder (AIScriptFuzzer), the web reply and
# server-list road (WebReplyFuzzer) or the game server's frame and request handler over an in-memory
# database (ServerSessionFuzzer). Compiles the libraries they need straight from src/, outside the
# CMake build.
#   fuzz/run.sh [seconds] [target]      (default 60 RecordJsonFuzzer; work files go to build-fuzz/)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${1:-60}"
target="${2:-RecordJsonFuzzer}"
cxx="${CXX_FUZZ:-clang++}"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$root/src" -DASIO_STANDALONE -DASIO_NO_DEPRECATED
       $(pkg-config --cflags libpcre2-8 icu-uc icu-i18n libzip libcurl))

mkdir -p "$out/obj" "$out/corpus" "$out/corpus-ai" "$out/corpus-web"
# The script builder needs the opponent library and the battle's data readers, not the battle; the
# web road the runtime and the online layer (its battle request form aside).
sources=$(cd "$root/src" && { find base engine/core services record opponent runtime -name '*.cpp';
  find online -name '*.cpp' ! -name WarRequest.cpp;
  echo battle/WarSystem/DataRecordReader.cpp; echo battle/WarSystem/DataReport.cpp; } | sort)

# One object per source, in parallel; an object newer than its source is kept.
export cxx out root
printf '%s\n' $sources | xargs -P "${FUZZ_JOBS:-$(nproc)}" -I{} bash -c '
  src="$root/src/{}"; obj="$out/obj/$(echo {} | tr / _).o"
  if [ ! "$obj" -nt "$src" ]; then '"$cxx ${flags[*]}"' -c "$src" -o "$obj"; fi'

rm -f "$out/libfuzzdeps.a"
ar rcs "$out/libfuzzdeps.a" "$out"/obj/*.o
"$cxx" "${flags[@]/fuzzer-no-link/fuzzer}" "$root/fuzz/RecordJsonFuzzer.cpp" "$out/libfuzzdeps.a" \
  $(pkg-config --libs libpcre2-8 icu-uc icu-i18n libzip) -pthread -o "$out/RecordJsonFuzzer"
"$cxx" "${flags[@]/fuzzer-no-link/fuzzer}" "$root/fuzz/AIScriptFuzzer.cpp" "$out/libfuzzdeps.a" \
  $(pkg-config --libs libpcre2-8 icu-uc icu-i18n libzip) -pthread -o "$out/AIScriptFuzzer"
"$cxx" "${flags[@]/fuzzer-no-link/fuzzer}" "$root/fuzz/WebReplyFuzzer.cpp" "$out/libfuzzdeps.a" \
  $(pkg-config --libs libpcre2-8 icu-uc icu-i18n libzip libcurl libcrypto) -pthread -o "$out/WebReplyFuzzer"

# The server's handler: its session, storage and codec, without sockets.
server_sources=()
for name in Wire Messages Json GameSession Store Ciphers ServerLog ServerConfig; do
  server_sources+=("$root/src/server/lib/$name.cpp")
done
"$cxx" "${flags[@]/fuzzer-no-link/fuzzer}" "$root/fuzz/ServerSessionFuzzer.cpp" "${server_sources[@]}" \
  $(pkg-config --libs sqlite3 libcrypto) -pthread -o "$out/ServerSessionFuzzer"
mkdir -p "$out/corpus-server"
cp "$root"/fuzz/corpus-server/* "$out/corpus-server/"

# Seeds: a few documents of each kind.
printf '{"a":1,"b":[1,2.5,"x",true,null],"c":{"d":-2147483649}}' > "$out/corpus/seed-object"
printf '[1, 2147483647, 1.5e3, "\\u4f60", {"k": []}]' > "$out/corpus/seed-array"
printf '{"a":1 /* c */, "b": 1.0}' > "$out/corpus/seed-comment"

# The game's own scripts seed the builder; the committed replies (enciphered with openssl) the web road.
cp "$root"/assets/DB/AI/*.json "$out/corpus-ai/"
cp "$root"/fuzz/corpus-web/* "$out/corpus-web/"

case "$target" in
  RecordJsonFuzzer) "$out/RecordJsonFuzzer" -max_total_time="$seconds" -max_len=4096 "$out/corpus" ;;
  AIScriptFuzzer) "$out/AIScriptFuzzer" -max_total_time="$seconds" -max_len=8192 "$out/corpus-ai" ;;
  WebReplyFuzzer) "$out/WebReplyFuzzer" -max_total_time="$seconds" -max_len=4096 "$out/corpus-web" ;;
  ServerSessionFuzzer) "$out/ServerSessionFuzzer" -max_total_time="$seconds" -max_len=8192 "$out/corpus-server" ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
