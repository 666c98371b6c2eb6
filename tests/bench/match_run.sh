#!/bin/sh
# What the match finder adds to a --load run: a NanoVNA-sized sweep of
# 1 001 frequencies of an 80 m-like load (series R-L-C) around 7 MHz,
# loaded and ended, once as it is and once with --suggestions finding and
# writing every proposal for a band of 201 of its points; side by side in
# 30 rounds (tests/bench/exec_rounds). The proposals go to /dev/shm where
# there is one. Prints a `name value unit` line for each.
#   match_run.sh SMITHCALC BENCH_TOOLS_DIR
set -eu
binary=$1
tools=$2
work=$(mktemp -d)
fast=$work
[ -d /dev/shm ] && [ -w /dev/shm ] && fast=$(mktemp -d /dev/shm/smithcalc-bench.XXXXXX)
trap 'rm -rf "$work" "$fast"' EXIT
awk 'BEGIN {
  print "# MHz S RI R 50"; pi = 3.141592653589793
  for (i = 0; i < 1001; i++) {
    f = 6.5 + i / 1000; w = 2 * pi * f * 1e6
    r = 60; x = w * 25e-6 - 1 / (w * 20e-12)
    d = (r + 50) * (r + 50) + x * x
    printf "%.9g %.9g %.9g\n", f, ((r * r - 2500 + x * x) / d), (100 * x / d)
  }
}' > "$work/sweep-1001.s1p"
printf 'AL' > "$work/end.keys"
run="$binary --headless --load $work/sweep-1001.s1p --band 7.0-7.2 --keys $work/end.keys --printer /dev/null"
"$tools/exec_rounds" 30 "match_load_run_1001=$run" \
  "match_suggested_run_1001=$run --suggestions $fast/proposals.json"
