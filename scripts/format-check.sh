#!/bin/sh
# Fails when a C++ or JavaScript source of the project differs from what
# clang-format makes of it (.clang-format at the root).
#   format-check.sh          check
#   format-check.sh --fix    rewrite the files that differ
# clang-format takes .js for JavaScript but not .mjs: those go through
# standard input under a .js name.
set -eu
cd "$(dirname "$0")/.."
fix=false
[ "${1:-}" = --fix ] && fix=true
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h' '*.js')
  modules=$(git ls-files '*.mjs')
else
  files=$(find src tests packaging scripts -name '*.cpp' -o -name '*.h' -o -name '*.js')
  modules=$(find src tests packaging scripts -name '*.mjs')
fi
status=0
if [ -n "$files" ]; then
  # shellcheck disable=SC2086
  if $fix; then clang-format -i $files; else clang-format --dry-run -Werror $files || status=1; fi
fi
for module in $modules; do
  if $fix; then
    formatted=$(clang-format --assume-filename="$module.js" <"$module")
    printf '%s\n' "$formatted" >"$module"
  else
    clang-format --dry-run -Werror --assume-filename="$module.js" <"$module" || status=1
  fi
done
exit $status
