#!/usr/bin/env bash
# record-print on inputs it cannot print: each case must exit non-zero with its message on stderr.
set -u
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf '' >"$dir/empty.json"
printf ' \n\t\n' >"$dir/blank.json"
printf '{"a":"x\0y"}' >"$dir/nul.json"
printf '[1,\f2]' >"$dir/formfeed.json"
printf '{"a":\xff}' >"$dir/byte.json"
printf '{"a":[1.5,1e300]}' >"$dir/good.json"

failures=0
# name | argument | expected exit | text stderr must hold
while IFS='|' read -r name arg code text; do
  err="$("$tool" "$arg" 2>&1 >/dev/null)"
  got=$?
  if [ "$got" != "$code" ] || [[ "$err" != *"$text"* ]]; then
    echo "FAIL $name: exit $got (want $code), stderr: $err"
    failures=$((failures + 1))
  fi
done <<CASES
a folder|$dir|1|$dir is a folder, not a file
a missing file|$dir/missing.json|1|cannot read $dir/missing.json
an endless device|/dev/zero|1|/dev/zero is larger than 256 MiB, the most record-print reads
an empty file|$dir/empty.json|1|empty.json: Error reading DToken from JsonReader: empty input.
a blank file|$dir/blank.json|1|blank.json: Error reading DToken from JsonReader: empty input.
a NUL in a text|$dir/nul.json|1|nul.json:1:7: Unescaped control character in string: \\u0000. Line 1, position 7.
a form feed|$dir/formfeed.json|1|formfeed.json:1:3: Unexpected character encountered while parsing value: \\u000C.
a byte that is not UTF-8|$dir/byte.json|1|byte.json:1:5: Unexpected character encountered while parsing value: \\xFF.
CASES

# Standard input is capped the same way.
err="$("$tool" </dev/zero 2>&1 >/dev/null)"
got=$?
if [ "$got" != 1 ] || [[ "$err" != *"standard input is larger than 256 MiB"* ]]; then
  echo "FAIL standard input from /dev/zero: exit $got, stderr: $err"
  failures=$((failures + 1))
fi
# A good file still prints, its large number as a number.
out="$("$tool" "$dir/good.json")" || { echo "FAIL good file: exit $?"; failures=$((failures + 1)); }
[[ "$out" == *"1e+300"* ]] || {
  echo "FAIL good file: $out"
  failures=$((failures + 1))
}
exit $((failures > 0))
