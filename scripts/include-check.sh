#!/bin/sh
# Fails when a source under src/ includes a header of a room it may not use.
# Who may use whom is src/rooms.txt, which the build reads too.
# Usage: include-check.sh [SOURCE_ROOT] (default: this checkout)
set -eu
root=${1:-"$(dirname "$0")/.."}
cd "$root/src"
rules=$(grep -v '^[[:space:]]*\(#\|$\)' rooms.txt)
# The words of a rule with each @group spelled out.
expand() {
  for word in $1; do
    case $word in
      @*) echo "$rules" | sed -n "s/^$word[[:space:]]*=[[:space:]]*//p" ;;
      *) echo "$word" ;;
    esac
  done | tr '\n' ' '
}
bad=$(echo "$rules" | grep -v '^@' | while IFS=: read -r rooms allowed; do
  allowed=$(expand "$allowed")
  for room in $rooms; do
    [ -d "$room" ] || continue
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$room" | while IFS= read -r hit; do
      # The room an include names: host/<room>/... or <room>/...
      path=$(echo "$hit" | sed 's/^[^"]*"\([^"]*\)".*/\1/')
      case $path in
        host/*) used=$(echo "$path" | cut -d/ -f1-2) ;;
        *) used=$(echo "$path" | cut -d/ -f1) ;;
      esac
      case " $room $allowed " in
        *" $used "*) ;;
        *) echo "src/$hit   <- $room may use only: $allowed" ;;
      esac
    done
  done
done)
if [ -n "$bad" ]; then
  echo "$bad" >&2
  exit 1
fi
