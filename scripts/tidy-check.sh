#!/bin/sh
# clang-tidy (.clang-tidy at the root) over every source of the host rooms
# that BUILD_DIR's compile_commands.json compiles, in parallel; fails on any
# finding.
# Usage: tidy-check.sh BUILD_DIR [SOURCE_ROOT]
set -eu
build=$1
root=${2:-"$(dirname "$0")/.."}
root=$(cd "$root" && pwd)
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
"$tidy" -quiet -p "$build" -j "$(nproc)" "^$root/src/host/" >"$build/tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/tidy.log" >&2 || cat "$build/tidy.log" >&2
  exit 1
}
