#!/usr/bin/env bash
# Checks that the C++ files a change touches are formatted (.clang-format). The change is everything
# since BASE (default: the commit that formatted the whole tree, kept in .ci/format-base), plus what is
# not committed yet; where that commit is not in the history, every tracked file is checked.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
base="${1:-$(cat .ci/format-base 2>/dev/null || true)}"
if [ -n "$base" ] && git cat-file -e "$base^{commit}" 2>/dev/null; then
  mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h';
                         git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
  clang-format --dry-run "${files[@]}" 2>&1 | grep "warning:" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  echo "run: clang-format -i <files>" >&2
  exit 1
fi
