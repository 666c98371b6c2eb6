#!/bin/sh
# What the design adds to a --load run: a sweep of 100 000 frequencies and
# a NanoVNA-sized one of 1 001, each loaded, given three sections (shunt C,
# series L, a line), accepted and ended, once as it is and once with --save
# writing the design at every frequency; side by side in 30 rounds
# (tests/bench/exec_rounds: medians, their spread and the per-round ratio). The
# design file goes to /dev/shm where there is one, so that the disk's two
# fsyncs of a safe save (some 4 ms here) are not counted as the design's;
# design_synced_run_1001 writes it to the scratch directory, fsyncs and all.
# readout_report_run_100000 writes the readout (--report) instead, at each
# of the run's four main menus where the design changed (the loads, then
# each section kept), and readout_per_menu_100000 is what it adds to one:
# the difference of the medians over the four.
# Prints a `name value unit` line for each, as the steps of scripts/bench.sh do.
#   design_run.sh SMITHCALC BENCH_TOOLS_DIR
set -eu
binary=$1
tools=$2
work=$(mktemp -d)
fast=$work
[ -d /dev/shm ] && [ -w /dev/shm ] && fast=$(mktemp -d /dev/shm/smithcalc-bench.XXXXXX)
trap 'rm -rf "$work" "$fast"' EXIT
sweep() {
  awk -v n="$1" 'BEGIN {
    print "# MHz S RI R 50"; pi = 3.141592653589793
    for (i = 0; i < n; i++)
      printf "%.9g %.9g %.9g\n", 1 + 29 * i / (n - 1), 0.7 * cos(2 * pi * i / n), 0.7 * sin(2 * pi * i / n)
  }'
}
sweep 100000 > "$work/sweep-100000.s1p"
sweep 1001 > "$work/sweep-1001.s1p"
printf 'ADF100\nADB1\nADE50\n.66\n100\nAL' > "$work/design.keys"
for n in 100000 1001; do
  run="$binary --headless --load $work/sweep-$n.s1p --keys $work/design.keys --printer /dev/null"
  third="readout_report_run_100000=$run --report $fast/readout.json"
  [ "$n" = 1001 ] && third="design_synced_run_1001=$run --save $work/design.s1p"
  # Side by side, each ratio within one round (the base first).
  "$tools/exec_rounds" 30 "design_load_run_$n=$run" "design_saved_run_$n=$run --save $fast/design.s1p" \
    "$third"
done | tee "$work/rounds"
awk '$1 == "design_load_run_100000" { base = $2 } $1 == "readout_report_run_100000" { with = $2 }
  END { if (base != "" && with != "") printf "readout_per_menu_100000 %.3f ms\n", (with - base) / 4 }' \
  "$work/rounds"
# Peak memory of a million-point two-port written by --network, over the
# same run without it, against the file's size: the file is streamed
# through a bounded buffer, so what it adds is the sweep's points alone.
if [ -x /usr/bin/time ]; then
  sweep 1000000 > "$work/sweep-1000000.s1p"
  run="$binary --headless --load $work/sweep-1000000.s1p --keys $work/design.keys --printer /dev/null"
  kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }
  base_kb=$(kb $run)
  network_kb=$(kb $run --network "$fast/network.s2p")
  bytes=$(wc -c < "$fast/network.s2p")
  awk -v n="$network_kb" -v b0="$base_kb" -v b="$bytes" 'BEGIN {
    printf "design_network_file_1000000 %.1f MB\n", b / 1048576
    printf "design_network_rss_1000000 %.1f MB\n", (n - b0) / 1024 }'
fi
