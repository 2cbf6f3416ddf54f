#!/usr/bin/env bash
# Builds the record's JSON reader fuzz target with clang's libFuzzer and runs it for a minute.
# Compiles the record library and the layers below it straight from src/, outside the CMake build.
#   fuzz/run.sh [seconds]      (default 60; work files go to build-fuzz/)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${1:-60}"
cxx="${CXX_FUZZ:-clang++}"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$root/src" $(pkg-config --cflags libpcre2-8 icu-uc icu-i18n libzip))

mkdir -p "$out/obj" "$out/corpus"
sources=$(cd "$root/src" && find base engine/core services record -name '*.cpp' | sort)

# One object per source, in parallel; an object newer than its source is kept.
export cxx out root
printf '%s\n' $sources | xargs -P "$(nproc)" -I{} bash -c '
  src="$root/src/{}"; obj="$out/obj/$(echo {} | tr / _).o"
  if [ ! "$obj" -nt "$src" ]; then '"$cxx ${flags[*]}"' -c "$src" -o "$obj"; fi'

rm -f "$out/libfuzzdeps.a"
ar rcs "$out/libfuzzdeps.a" "$out"/obj/*.o
"$cxx" "${flags[@]/fuzzer-no-link/fuzzer}" "$root/fuzz/RecordJsonFuzzer.cpp" "$out/libfuzzdeps.a" \
  $(pkg-config --libs libpcre2-8 icu-uc icu-i18n libzip) -pthread -o "$out/RecordJsonFuzzer"

# Seeds: a few documents of each kind.
printf '{"a":1,"b":[1,2.5,"x",true,null],"c":{"d":-2147483649}}' > "$out/corpus/seed-object"
printf '[1, 2147483647, 1.5e3, "\\u4f60", {"k": []}]' > "$out/corpus/seed-array"
printf '{"a":1 /* c */, "b": 1.0}' > "$out/corpus/seed-comment"

"$out/RecordJsonFuzzer" -max_total_time="$seconds" -max_len=4096 "$out/corpus"
