#!/bin/sh
# The whole --load run against the same run typed with --keys, and against
# a bare mmap + from_chars loop over the same file: sweeps of 10 000,
# 100 000 and 1 000 000 frequencies loaded, accepted and ended, and the
# keys they type given as a script instead, timed side by side by
# exec_rounds (medians). What --load adds over the typed keys is compared
# with what the loop adds over a bare process. Peak memory of the million:
# what --load adds over the typed keys, against the file's size. Prints
# `name value unit` lines, as the steps of scripts/bench.sh do.
#   touchstone_run.sh SMITHCALC BENCH_TOOLS_DIR
set -eu
binary=$1
tools=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'AL' > "$work/accept.keys"
median() { awk -v n="$1" '$1 == n { print $2 }'; }
for n in 10000 100000 1000000; do
  awk -v n="$n" 'BEGIN {
    print "! generated sweep"; print "# MHz S RI R 50"
    pi = 3.141592653589793
    for (i = 0; i < n; i++)
      printf "%.9g %.9g %.9g\n", 1 + 29 * i / (n - 1), 0.7 * cos(2 * pi * i / n), 0.7 * sin(2 * pi * i / n)
  }' > "$work/sweep.s1p"
  # The keys --load types (from the tool beside the tests), then the same
  # acceptance.
  "$tools/../host/load_keys" "$work/sweep.s1p" > "$work/typed.keys" 2>/dev/null || true
  printf 'AL' >> "$work/typed.keys"
  load="$binary --headless --load $work/sweep.s1p --keys $work/accept.keys --printer /dev/null"
  keys="$binary --headless --keys $work/typed.keys --printer /dev/null"
  # Short runs are many: their medians differ by tenths of a millisecond.
  rounds=$((n == 10000 ? 300 : n < 1000000 ? 60 : 15))
  "$tools/exec_rounds" "$rounds" bare="$tools/bare_process" loop="$tools/touchstone_loop $work/sweep.s1p" \
    keys="$keys" load="$load" > "$work/rounds"
  awk -v n="$n" '{ ms[$1] = $2 } END {
    if (("bare" in ms) && ("loop" in ms)) printf "touchstone_loop_%d %.3f ms\n", n, ms["loop"] - ms["bare"]
    if (("keys" in ms) && ("load" in ms)) printf "touchstone_read_%d %.3f ms\n", n, ms["load"] - ms["keys"]
    if (n == 100000 && ("keys" in ms) && ("load" in ms)) {
      printf "touchstone_keys_run %.2f ms\n", ms["keys"]; printf "touchstone_load_run %.2f ms\n", ms["load"] }
  }' "$work/rounds"
  if [ "$n" = 1000000 ] && [ -x /usr/bin/time ]; then
    kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }
    load_kb=$(kb $load)
    keys_kb=$(kb $keys)
    bytes=$(wc -c < "$work/sweep.s1p")
    awk -v l="$load_kb" -v k="$keys_kb" -v b="$bytes" 'BEGIN {
      printf "touchstone_file_1000000 %.1f MB\n", b / 1048576
      printf "touchstone_read_rss_1000000 %.1f MB\n", (l - k) / 1024 }'
  fi
done
