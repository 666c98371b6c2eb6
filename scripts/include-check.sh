#!/bin/sh
# Fails when a source under src/ includes a header of a room it may not use.
# Who may use whom:
#   platform       platform only
#   services       the calculator's rooms and platform
#   the calculator (state, menu, loads, sections, chart, tools): its rooms only
#   host           everything
# Usage: include-check.sh [SOURCE_ROOT] (default: this checkout)
set -eu
root=${1:-"$(dirname "$0")/.."}
cd "$root/src"
system="state services menu loads sections chart tools"
status=0
for room in platform $system; do
  case $room in
    platform) allowed="platform" ;;
    services) allowed="$system platform" ;;
    *) allowed="$system" ;;
  esac
  pattern=$(echo "$allowed" | tr ' ' '|')
  # Every quoted include whose first directory is not one of the allowed rooms.
  bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$room" |
    grep -vE "#[[:space:]]*include[[:space:]]*\"($pattern)/" || true)
  if [ -n "$bad" ]; then
    echo "$bad" | sed "s|^|src/|; s|\$|   <- $room may use only: $allowed|" >&2
    status=1
  fi
done
exit $status
