#!/bin/bash
# A session of 2 000 keys in the window against the same keys headless:
# typed ahead with --keys, and taken up with --resume from a kept session,
# each from launch to the screen it settles at (first_frame --settled),
# against the window's launch to its first frame with no keys; headless,
# the run of the keys against the run of L alone. Medians of nine launches
# (the window) and of 30 runs (headless). Prints `name value unit` lines,
# as the steps of scripts/bench.sh do: what the keys add in each host.
#   typed_ahead_run.sh BUILD_DIR   (DISPLAY set)
set -eu
build=$1
bin=$build/src/host/smithcalc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The design session of the memory check without its end, repeated to
# 2 000 keys (it has no named keys: a character is a key).
session=$(dirname "$0")/../memory/design_session.keys
: >"$work/keys"
while [ "$(wc -c <"$work/keys")" -lt 2000 ]; do
  head -c -1 "$session" >>"$work/keys"
done
truncate -s 2000 "$work/keys"
printf L >"$work/L.keys"
# The same keys as a kept session, typed one by one in a window.
mkdir -p "$work/state/smithcalc"
{
  printf 'smithcalc session 1\nstarted 2026-12-24 09:30:00 UTC\n'
  # A line's characters, then Return, but after a last line without one.
  awk -v lines="$(wc -l <"$work/keys")" '{ n = split($0, c, "")
    for (i = 1; i <= n; i++) print "key " c[i]
    if (NR <= lines) print "key {Enter}" }' "$work/keys"
} >"$work/state/smithcalc/session-0001.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
stop() { kill "$1"; for _ in $(seq 100); do kill -0 "$1" 2>/dev/null && sleep 0.01; done; sleep 0.2; }
launch() {
  local out=$1 ms pid
  shift
  read -r ms pid < <("$build/tests/bench/first_frame" --settled "$@") && echo "$ms" >>"$out" &&
    stop "$pid"
}
export SMITHCALC_NO_HISTORY=1
for _ in 1 2 3 4 5 6 7 8 9; do
  launch "$work/plain" "$bin" --scale 1 --printer /dev/null
  launch "$work/typed" "$bin" --scale 1 --printer /dev/null --keys "$work/keys"
  XDG_STATE_HOME=$work/state launch "$work/resumed" "$bin" --scale 1 --printer /dev/null --resume
done
hyperfine -N -i --warmup 3 --runs 30 --export-csv "$work/h.csv" \
  -n keys "$bin --headless --keys $work/keys --printer /dev/null" \
  -n start "$bin --headless --keys $work/L.keys --printer /dev/null" >/dev/null 2>&1
awk -F, -v plain="$(median <"$work/plain")" -v typed="$(median <"$work/typed")" \
  -v resumed="$(median <"$work/resumed")" '
  NR > 1 { median[$1] = $4 * 1000 }
  END {
    printf "headless_keys_2000 %.2f ms\n", median["keys"] - median["start"]
    printf "window_typed_ahead_2000 %.2f ms\n", typed - plain
    printf "window_resumed_2000 %.2f ms\n", resumed - plain
  }' "$work/h.csv"
