#!/bin/bash
# Measures the two hosts: headless start to the first wait and to the end by
# menu choice L, the window host's CPU while it waits 5 s at the menu under
# Xvfb, resident memory of both, and launch to the first frame on screen.
#
#   scripts/bench-host.sh [path/to/smithcalc]
#
# Prints a Markdown table. Needs Xvfb, xdotool and xwd for the window
# figures (scripts/install-deps.sh installs them); without them it measures
# the headless host only.
set -eu

binary=${1:-build/default/src/host/smithcalc}
[ -x "$binary" ] || { echo "no smithcalc at $binary; build first or give its path" >&2; exit 2; }
binary=$(realpath "$binary")
runs=${BENCH_RUNS:-50}
work=$(mktemp -d)
xvfb_pid=""
window_pid=""
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

now_ns() { date +%s%N; }

# Mean wall time in ms of a headless run with the given key script.
headless_ms() {
  printf '%s' "$1" >keys
  local start end
  start=$(now_ns)
  for _ in $(seq "$runs"); do
    "$binary" --headless --keys keys --printer printer.txt >/dev/null 2>&1 || true
  done
  end=$(now_ns)
  awk -v t="$((end - start))" -v n="$runs" 'BEGIN { printf "%.2f", t / n / 1e6 }'
}

# Peak resident set in kB of one headless run to the end by L.
headless_rss_kb() {
  printf 'L' >keys
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$binary" --headless --keys keys 2>&1 >/dev/null | tail -1
  elif command -v python3 >/dev/null; then
    python3 -c 'import resource,subprocess,sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$binary" --headless --keys keys
  else
    echo "n/a"
  fi
}

# The script runs out at the first wait: start-up, menu drawn, first wait.
first_wait=$(headless_ms "")
end_by_l=$(headless_ms "L")
headless_rss=$(headless_rss_kb)

window_rows=""
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwd >/dev/null; then
  # A black screen the size of the window: polling the root is cheap, and
  # it changes only when the menu is drawn, not when the window is mapped.
  Xvfb -displayfd 1 -screen 0 640x480x24 -br -nolisten tcp -noreset >display 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s display ] && break; sleep 0.05; done
  export DISPLAY=":$(head -1 display)"
  export SDL_AUDIODRIVER=dummy
  blank=$(xwd -root -silent | md5sum)

  start=$(now_ns)
  "$binary" --scale 1 --printer printer.txt >/dev/null 2>&1 &
  window_pid=$!
  frame_ms="n/a"
  for _ in $(seq 2000); do
    if [ "$(xwd -root -silent 2>/dev/null | md5sum)" != "$blank" ]; then
      frame_ms=$(awk -v t="$(($(now_ns) - start))" 'BEGIN { printf "%.0f", t / 1e6 }')
      break
    fi
  done

  sleep 1  # let it settle at the menu
  clk_tck=$(getconf CLK_TCK)
  ticks() { awk '{print $14 + $15}' "/proc/$window_pid/stat"; }
  before=$(ticks)
  sleep 5
  after=$(ticks)
  idle_cpu_ms=$(( (after - before) * 1000 / clk_tck ))
  window_rss=$(awk '/VmRSS/ {print $2}' "/proc/$window_pid/status")

  window=$(xdotool search --name '^smithcalc$' | head -1)
  # The program ends at the key press; the release then finds no window.
  xdotool key --window "$window" l 2>/dev/null || true
  wait "$window_pid" || true
  window_pid=""
  window_rows="| window: launch to first frame on screen (xwd polling, about 10 ms resolution) | ${frame_ms} ms |
| window: CPU used while waiting 5 s at the menu | ${idle_cpu_ms} ms |
| window: resident memory at the menu | ${window_rss} kB |"
fi

echo "| measure | value |"
echo "|---|---|"
echo "| headless: launch, menu, first wait, exit (empty key script; mean of $runs runs) | ${first_wait} ms |"
echo "| headless: launch to the end by L (mean of $runs runs) | ${end_by_l} ms |"
echo "| headless: peak resident memory, run to L | ${headless_rss} kB |"
[ -n "$window_rows" ] && echo "$window_rows"
exit 0
