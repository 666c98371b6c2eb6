#!/bin/sh
# What the readout adds to a --load run: the sweep of 100 000 frequencies
# of design_run.sh, loaded, given three sections (shunt C, series L, a
# line), accepted and ended, once as it is and once with --report writing
# the readout at each of its four main menus where the design changed (the
# loads and each section kept); side by side in 30 rounds
# (tests/bench/exec_rounds). The readout goes to /dev/shm where there is
# one. Prints a `name value unit` line for each, and what the readout adds
# to one main menu: the difference of the medians over the four.
#   readout_run.sh SMITHCALC BENCH_TOOLS_DIR
set -eu
binary=$1
tools=$2
work=$(mktemp -d)
fast=$work
[ -d /dev/shm ] && [ -w /dev/shm ] && fast=$(mktemp -d /dev/shm/smithcalc-bench.XXXXXX)
trap 'rm -rf "$work" "$fast"' EXIT
awk 'BEGIN {
  print "# MHz S RI R 50"; pi = 3.141592653589793; n = 100000
  for (i = 0; i < n; i++)
    printf "%.9g %.9g %.9g\n", 1 + 29 * i / (n - 1), 0.7 * cos(2 * pi * i / n), 0.7 * sin(2 * pi * i / n)
}' > "$work/sweep-100000.s1p"
printf 'ADF100\nADB1\nADE50\n.66\n100\nAL' > "$work/design.keys"
run="$binary --headless --load $work/sweep-100000.s1p --keys $work/design.keys --printer /dev/null"
"$tools/exec_rounds" 30 "readout_load_run_100000=$run" \
  "readout_report_run_100000=$run --report $fast/readout.json" > "$work/rounds"
cat "$work/rounds"
awk '$1 == "readout_load_run_100000" { base = $2 } $1 == "readout_report_run_100000" { with = $2 }
  END { if (base != "" && with != "") printf "readout_per_menu_100000 %.3f ms\n", (with - base) / 4 }' \
  "$work/rounds"
