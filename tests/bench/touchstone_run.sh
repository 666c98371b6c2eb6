#!/bin/sh
# The whole --load run against the same run typed with --keys: a sweep of
# 100 000 frequencies loaded, accepted and ended, and the keys it types
# given as a script instead, each the mean of 30 runs. Prints a
# `name value unit` line for each, as the steps of scripts/bench.sh do.
#   touchstone_run.sh SMITHCALC
set -eu
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN {
  print "! generated sweep"; print "# MHz S RI R 50"
  n = 100000; pi = 3.141592653589793
  for (i = 0; i < n; i++)
    printf "%.9g %.9g %.9g\n", 1 + 29 * i / (n - 1), 0.7 * cos(2 * pi * i / n), 0.7 * sin(2 * pi * i / n)
}' > "$work/sweep.s1p"
printf 'AL' > "$work/accept.keys"
# The keys --load types, recorded, then the same acceptance.
"$binary" --headless --load "$work/sweep.s1p" --keys /dev/null --record "$work/typed.keys" \
  --printer /dev/null 2>/dev/null || true
printf 'AL' >> "$work/typed.keys"
mean_ms() {
  hyperfine -N --warmup 3 --runs 30 --export-json "$work/h.json" "$1" >/dev/null 2>&1
  python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000))' "$work/h.json"
}
load=$(mean_ms "$binary --headless --load $work/sweep.s1p --keys $work/accept.keys --printer /dev/null")
keys=$(mean_ms "$binary --headless --keys $work/typed.keys --printer /dev/null")
echo "touchstone_load_run $load ms"
echo "touchstone_keys_run $keys ms"
