#!/bin/bash
# `make bench`: measures the inner pieces (Google Benchmark), the whole
# design session headless (hyperfine, valgrind's callgrind, /usr/bin/time)
# and the hosts (scripts/bench-host.sh), and writes docs/performance.md.
# The Browser section, measured by the browser test, is kept as it is.
#
#   scripts/bench.sh [build-dir] [page]
set -eu

build=${1:-build/default}
page=${2:-docs/performance.md}
binary=$(realpath "$build/src/host/smithcalc")
benchmarks=$build/tests/bench/smithcalc_benchmarks
keys=$(realpath tests/memory/design_session.keys)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
session="$binary --headless --keys $keys --printer /dev/null"

have() { command -v "$1" >/dev/null 2>&1; }
# "a < b" on decimal numbers.
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
verdict() {  # measured target unit
  if [ "$1" = "n/a" ]; then echo "not measured"
  elif below "$1" "$2"; then echo "met"
  else awk -v a="$1" -v b="$2" -v u="$3" 'BEGIN { printf "missed by %.3g %s (%.1fx)", a - b, u, a / b }'
  fi
}

echo "inner pieces..." >&2
inner_rows="| (Google Benchmark not installed) | | |"
if [ -x "$benchmarks" ]; then
  "$benchmarks" --benchmark_min_time=0.3 --benchmark_color=false >"$work/inner.txt" 2>/dev/null
  inner_rows=$(awk '$3 ~ /^(ns|us|ms)$/ && $5 ~ /^(ns|us|ms)$/ {
      printf "| `%s` | %s %s | %s |\n", $1, $4, $5, $6 }' "$work/inner.txt")
fi
in_process_us=$(awk '$1 == "design_session_in_process" { print $4 }' "$work/inner.txt" 2>/dev/null || true)
in_process_ms=$(awk -v t="${in_process_us:-}" 'BEGIN { if (t == "") print "n/a"; else printf "%.2f", t / 1000 }')

echo "whole session..." >&2
# Mean wall time in ms of a command, through hyperfine when there is one.
mean_ms() {
  if have hyperfine; then
    hyperfine -N --warmup 5 --runs 50 --export-json "$work/h.json" "$1" >/dev/null 2>&1
    sed -n 's/.*"mean": *\([0-9.eE+-]*\).*/\1/p' "$work/h.json" | head -1 |
      awk '{ printf "%.2f", $1 * 1000 }'
  else
    local start end
    start=$(date +%s%N)
    for _ in $(seq 50); do $1 >/dev/null 2>&1 || true; done
    end=$(date +%s%N)
    awk -v t="$((end - start))" 'BEGIN { printf "%.2f", t / 50 / 1e6 }'
  fi
}
session_ms=$(mean_ms "$session")
version_ms=$(mean_ms "$binary --version")

instructions() {  # [callgrind options...]: instructions of one session, in millions
  if ! have valgrind; then echo "n/a"; return; fi
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" $session 2>&1 >/dev/null |
    awk '/Collected :/ { printf "%.1f", $NF / 1e6 }'
}
session_minstr=$(instructions)
program_minstr=$(instructions "--toggle-collect=host::run_program*")
clear_minstr="n/a" glyph_minstr="n/a"
if have callgrind_annotate && [ -s "$work/cg.out" ]; then
  inclusive() {
    callgrind_annotate --inclusive=yes "$work/cg.out" 2>/dev/null |
      awk -v f="$1" 'index($0, f) { gsub(",", "", $1); printf "%.1f", $1 / 1e6; exit }'
  }
  clear_minstr=$(inclusive "platform::clear_screen()")
  glyph_minstr=$(inclusive "platform::put_glyph(")
fi
clear_minstr=${clear_minstr:-n/a} glyph_minstr=${glyph_minstr:-n/a}

peak_kb() {
  if [ -x /usr/bin/time ]; then /usr/bin/time -f %M $1 2>&1 >/dev/null | tail -1; else echo "n/a"; fi
}
session_kb=$(peak_kb "$session")
version_kb=$(peak_kb "$binary --version")
session_mb=$(awk -v k="$session_kb" 'BEGIN { if (k == "n/a") print k; else printf "%.1f", k / 1024 }')
libraries=$(ldd "$binary" | wc -l)

echo "hosts..." >&2
host_table=$(bash scripts/bench-host.sh "$binary" 2>/dev/null || echo "| scripts/bench-host.sh failed | |")
cell() { printf '%s\n' "$host_table" | awk -F'|' -v m="$1" 'index($2, m) { v = $3; gsub(/^ +| +$/, "", v); sub(/ .*/, "", v); print v; exit }'; }
frame_ms=$(cell "first frame"); frame_ms=${frame_ms:-n/a}
idle_ms=$(cell "CPU used while waiting"); idle_ms=${idle_ms:-n/a}
window_kb=$(cell "window: resident"); window_kb=${window_kb:-n/a}
window_mb=$(awk -v k="$window_kb" 'BEGIN { if (k == "n/a") print k; else printf "%.1f", k / 1024 }')
idle_verdict="not measured"
if [ "$idle_ms" = 0 ]; then
  idle_verdict="met"
elif [ "$idle_ms" != "n/a" ]; then
  idle_verdict="missed by $idle_ms ms"
fi

# The window under Xvfb once more, for what bench-host.sh leaves out: the
# CPU over 10 s at the menu, the peak resident memory (VmHWM), and the time
# from a key (xdotool) to the next frame on the screen (the root window's
# pixels change; xwd polling, a few ms per look).
echo "window: key to frame, 10 s idle..." >&2
key_frame_ms="n/a" idle10_ms="n/a" window_peak_kb="n/a"
if have Xvfb && have xdotool && have xwd; then
  (
    cd "$work"
    Xvfb -displayfd 1 -screen 0 640x480x24 -br -nolisten tcp -noreset >display 2>/dev/null &
    xvfb=$!
    for _ in $(seq 200); do [ -s display ] && break; sleep 0.05; done
    export DISPLAY=":$(head -1 display)" SDL_AUDIODRIVER=dummy
    "$binary" --scale 1 --printer printer.txt >/dev/null 2>&1 &
    program=$!
    window=""
    for _ in $(seq 200); do
      window=$(xdotool search --name '^smithcalc$' 2>/dev/null | head -1) && [ -n "$window" ] && break
      sleep 0.05
    done
    sleep 1
    ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
    before=$(ticks)
    sleep 10
    after=$(ticks)
    echo "idle $(((after - before) * 1000 / $(getconf CLK_TCK)))" >figures
    # Remarks (H) and back (any key, then the menu): each key changes the screen.
    total=0 count=0
    for key in h x x h x x h x x; do
      shown=$(xwd -root -silent | md5sum)
      start=$(date +%s%N)
      xdotool key --window "$window" "$key"
      for _ in $(seq 500); do
        [ "$(xwd -root -silent | md5sum)" != "$shown" ] && break
      done
      total=$((total + $(date +%s%N) - start)) count=$((count + 1))
      sleep 0.2
    done
    echo "keyframe $(awk -v t="$total" -v n="$count" 'BEGIN { printf "%.1f", t / n / 1e6 }')" >>figures
    echo "peak $(awk '/VmHWM/ { print $2 }' "/proc/$program/status")" >>figures
    xdotool key --window "$window" l 2>/dev/null || true
    wait "$program" || true
    kill "$xvfb" 2>/dev/null || true
  ) || true
  if [ -s "$work/figures" ]; then
    idle10_ms=$(awk '$1 == "idle" { print $2 }' "$work/figures")
    key_frame_ms=$(awk '$1 == "keyframe" { print $2 }' "$work/figures")
    window_peak_kb=$(awk '$1 == "peak" { print $2 }' "$work/figures")
  fi
fi
window_peak_mb=$(awk -v k="$window_peak_kb" 'BEGIN { if (k == "n/a" || k == "") print "n/a"; else printf "%.1f", k / 1024 }')
idle10_verdict="not measured"
if [ "$idle10_ms" = 0 ]; then
  idle10_verdict="met"
elif [ "$idle10_ms" != "n/a" ]; then
  idle10_verdict="missed by $idle10_ms ms"
fi

# The sections written by others, kept from the page as it is: the Hosts
# notes with the table measured now, and the Browser section untouched.
section() {
  if [ -f docs/performance.md ]; then
    awk -v h="## $1" '$0 == h { on = 1; next } /^## / { on = 0 } on' docs/performance.md
  fi
}
hosts_notes=$(section Hosts | awk -v t="$host_table" '/^\|/ { if (!done) print t; done = 1; next } { print }')
browser=$(section Browser)

{
  cat <<PAGE
# Performance

Written by \`make bench\` (scripts/bench.sh) on $(date -u +%Y-%m-%d), RelWithDebInfo build,
$(. /etc/os-release; echo "$PRETTY_NAME"), $(nproc) cores ($(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)),
load average $(cut -d' ' -f1 /proc/loadavg) while measuring: other builds run beside it, so
wall times vary by a few milliseconds from run to run.

## Targets

| measure | target | measured | |
|---|---|---|---|
| design session, headless, whole process: wall time | under 5 ms | $session_ms ms | $(verdict "$session_ms" 5 ms) |
| design session, headless, whole process: instructions | under 20 million | $session_minstr million | $(verdict "$session_minstr" 20 million) |
| design session, the program's own part (in the process, no exec): wall time | under 5 ms | $in_process_ms ms | $(verdict "$in_process_ms" 5 ms) |
| design session, the program's own part (in \`host::run_program\`): instructions | under 20 million | $program_minstr million | $(verdict "$program_minstr" 20 million) |
| design session, headless: peak resident memory | under 8 MB | $session_mb MB ($session_kb kB) | $(verdict "$session_mb" 8 MB) |
| window: launch to first frame on the screen | under 60 ms | $frame_ms ms | $(verdict "$frame_ms" 60 ms) |
| window: CPU while it waits 10 s at the menu | 0 | $idle10_ms ms | $idle10_verdict |
| window: CPU while it waits 5 s at the menu (bench-host.sh) | 0 | $idle_ms ms | $idle_verdict |
| window: peak resident memory (VmHWM) | under 40 MB | $window_peak_mb MB | $(verdict "$window_peak_mb" 40 MB) |
| window: resident memory at the menu (bench-host.sh) | under 40 MB | $window_mb MB | $(verdict "$window_mb" 40 MB) |
| window: key to the next frame on the screen (mean of 9 keys) | none | $key_frame_ms ms | |

What the headless figures are made of:

- The program's own work for the whole session, measured in the process
  (\`design_session_in_process\` below: start-up, every dialogue, no exec):
  $in_process_ms ms and $program_minstr million instructions (callgrind,
  \`--toggle-collect=host::run_program*\`).
- Starting and ending the process: \`smithcalc --version\`, which does
  nothing else, takes $version_ms ms and $version_kb kB of resident memory;
  the binary loads $libraries shared libraries (\`ldd\`).
- Of the instructions, $clear_minstr million are clearing the screen and
  $glyph_minstr million writing glyphs (\`callgrind_annotate --inclusive=yes\`).
  Valgrind counts every byte that a \`rep stosb\` of the C library's
  memset stores as one instruction, so a clear done by one memset of the
  whole 300 KB framebuffer would count 300 000.
- Wall times are whole processes, exec to exit (loading, the first touch
  of every page, the printer file), measured while
  other builds run on the machine (load average above); the in-process
  figure is the program's own part, warm.

## Inner pieces

Google Benchmark (\`$build/tests/bench/smithcalc_benchmarks\`, from
tests/bench/inner_pieces_bench.cpp). A section is one pass over the fifteen
points of the demonstration set with its answers typed ahead, so it
includes writing its questions and reading the answers; the result table
and the chart are drawn into the framebuffer; the number forms run over
fifteen sample values per iteration.

| benchmark | time | iterations |
|---|---|---|
$inner_rows

## Whole design session, headless

The session of the memory check (tests/memory/design_session.keys:
demonstration set, chart settings, all thirteen section types accepted or
discarded, the printer echo, result table, chart, remarks, both
calculators, calibration, typed loads, a capacitor of 0 pF and the chart
of its infinite reactances, end by L).

| measure | value | command |
|---|---|---|
| wall time, mean of 50 runs | $session_ms ms | \`hyperfine -N --warmup 5 --runs 50 "$(basename "$binary") --headless --keys design_session.keys --printer /dev/null"\` |
| the same, \`--version\` only | $version_ms ms | \`hyperfine -N --warmup 5 --runs 50 "smithcalc --version"\` |
| instructions, whole process | $session_minstr million | \`valgrind --tool=callgrind smithcalc --headless ...\` ("Collected") |
| instructions, the program (in \`host::run_program\`) | $program_minstr million | the same with \`--toggle-collect=host::run_program*\` |
| peak resident memory | $session_kb kB | \`/usr/bin/time -f %M smithcalc --headless ...\` |
| peak resident memory, \`--version\` only | $version_kb kB | \`/usr/bin/time -f %M smithcalc --version\` |
| in the process, no exec | $in_process_ms ms | \`smithcalc_benchmarks --benchmark_filter=design_session\` |

## Hosts
$hosts_notes

The 10 s idle CPU, the peak resident memory and the key to frame time of
the targets table come from scripts/bench.sh itself, in a second window
under Xvfb: the CPU is user + system time from /proc over 10 s at the menu
(10 ms ticks); key to frame runs from \`xdotool key\` (H for the remarks,
then two keys back to the menu) until the root window's pixels differ,
found by polling with xwd, so it includes xdotool's start and a few
milliseconds of polling resolution.

## Browser
$browser
PAGE
} >"$work/page.md"
mkdir -p "$(dirname "$page")"
cp "$work/page.md" "$page"
echo "wrote $page" >&2
