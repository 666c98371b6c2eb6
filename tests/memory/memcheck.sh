#!/bin/sh
# A whole design session under valgrind's memcheck: no error, no leak.
# Usage: memcheck.sh SMITHCALC KEYS WORKDIR. Exits 77 (skipped) without valgrind.
set -eu
binary=$1 keys=$2 work=$3
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is not installed: memory check skipped"
  exit 77
fi
mkdir -p "$work"
rm -f "$work/printer.txt" "$work/screen.log"
status=0
valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect --track-origins=yes -q \
  "$binary" --headless --keys "$keys" --printer "$work/printer.txt" \
  --screen-log "$work/screen.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "memcheck: the session ended with status $status (99: valgrind found errors)"
  exit 1
fi
# The session must have gone all the way: the chart, the printer echo, the
# calibration, and the end by L.
tail -n 31 "$work/screen.log" | head -n 1 | grep -q -- '--- screen .* end' || {
  echo "memcheck: the screen log has no end entry"; exit 1; }
grep -q 'Possibly you have to adjust the' "$work/screen.log" || {
  echo "memcheck: the session did not reach the calibration"; exit 1; }
[ -s "$work/printer.txt" ] || { echo "memcheck: nothing was printed"; exit 1; }
echo "memcheck: no error, no leak"
