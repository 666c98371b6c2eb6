#!/bin/bash
# The judging of scripts/bench.sh, fed made-up figures (no benchmark runs):
# a spread after the unit is shown beside the value; a ratio to a base, or
# what a figure adds to it, is judged and shown with the ratio; a figure
# left out, not a number or in another unit is "not measured" and judged
# against nothing, a ratio without its base is not judged, and then the
# script fails; only the page's table between its markers is rewritten.
#
#   bench_script_test.sh SOURCE_DIR
set -u
script=$1/scripts/bench.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# judge NAME EXPECTED_STATUS FIGURES LINES: runs the judging on a page of its own.
judge() {
  printf 'Prose above.\n<!-- bench table -->\nold row\n<!-- end of bench table -->\nProse below.\n' \
    >"$work/$1.md"
  BENCH_PAGE=$work/$1.md BENCH_FIGURES=$3 bash "$script" --judge <<<"$4" >"$work/$1.out" 2>&1
  status=$?
  [ "$status" = "$2" ] || fail "$1: status $status, not $2"
  grep -q 'old row' "$work/$1.md" && fail "$1: the old table is still on the page"
  [ "$(sed -n '1,2p;$p' "$work/$1.md")" = "$(printf 'Prose above.\n<!-- bench table -->\nProse below.')" ] ||
    fail "$1: the prose around the table changed"
}
# has NAME TEXT...: every TEXT is a whole line of the run's output or page.
has() {
  local name=$1 line
  shift
  for line; do grep -qxF -- "$line" "$work/$name.out" "$work/$name.md" || fail "$name: no line '$line'"; done
}

figures='
base       ms  -
fast       ms  <2 base
slow       ms  <2 base
small      MB  <=8
idle_cpu   ms  <=0
near       ms  +<5 base
far        ms  +<=2 base
'
judge complete 0 "$figures" 'base 10 ms
fast 15 ms
slow 30 ms
small 8 MB
idle_cpu 0 ms
near 14.5 ms IQR 14 to 15 ms, 30 rounds
far 12.5 ms
extra 3.5 us
spread 4 ms IQR 3.5 to 4.5 ms, 300 rounds'
has complete 'base 10 ms' 'fast 15 ms' 'extra 3.5 us' '| base | 10 ms |  |  |' \
  '| spread | 4 ms; IQR 3.5 to 4.5 ms, 300 rounds |  |  |' \
  '| fast | 15 ms (1.50x) | <2x base | met |' '| slow | 30 ms (3.00x) | <2x base | not met |' \
  '| small | 8 MB | <=8 MB | met |' '| idle_cpu | 0 ms | <=0 ms | met |' '| extra | 3.5 us |  |  |' \
  '| near | 14.5 ms (1.45x, +4.50 ms); IQR 14 to 15 ms, 30 rounds | <5 ms over base | met |' \
  '| far | 12.5 ms (1.25x, +2.50 ms) | <=2 ms over base | not met |'

# A window that never started: no idle CPU figure, which is not met by default.
judge missing 1 "$figures" 'base 10 ms
fast 15 ms
slow 30 ms
small 8 MB'
has missing 'idle_cpu not measured' '| idle_cpu | not measured | <=0 ms | not measured |' \
  '| small | 8 MB | <=8 MB | met |'

judge malformed 1 "$figures" 'base 10 ms
fast 15 ms
slow 30 s
small  MB
idle_cpu n/a ms'
has malformed 'slow not measured' 'small not measured' 'idle_cpu not measured' \
  '| slow | not measured | <2x base | not measured |'

judge no_base 1 "$figures" 'fast 15 ms
slow 30 ms
small 8 MB
idle_cpu 0 ms'
has no_base 'base not measured' 'fast 15 ms' '| fast | 15 ms | <2x base | not measured |'

# The script's own figures, each given: judged without a missing one.
judge own 0 "" "$(bash "$script" --list | awk '{ print $1, 1, $2 }')"
grep -q 'not measured' "$work/own.out" && fail "own: $(grep 'not measured' "$work/own.out")"

[ "$failures" = 0 ] || { cat "$work"/*.out; exit 1; }
echo "bench.sh judges as it should"
