#!/usr/bin/env bash
# An art generator rebuilds its family's committed files byte for byte: every file it writes into a
# fresh folder must be the same as the one at the same place under the assets folder.
set -u
generator="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
if ! "$generator" "$dir" "$assets"; then
  echo "FAIL: $generator exited $?"
  exit 1
fi
count=0
failures=0
while IFS= read -r -d '' file; do
  relative="${file#"$dir"/}"
  count=$((count + 1))
  if ! cmp -s "$file" "$assets/$relative"; then
    echo "FAIL: $relative differs from the committed file (regenerate with: $generator <assets folder>)"
    failures=$((failures + 1))
  fi
done < <(find "$dir" -type f -print0)
if [ "$count" = 0 ]; then
  echo "FAIL: $generator wrote nothing"
  exit 1
fi
echo "$count files, $failures differ"
[ "$failures" = 0 ]
