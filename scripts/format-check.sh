#!/bin/sh
# Fails when a C++ source of the project differs from what clang-format
# makes of it (.clang-format at the root). Fix with: clang-format -i FILE
set -eu
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find src tests packaging -name '*.cpp' -o -name '*.h')
fi
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
clang-format --dry-run -Werror $files
