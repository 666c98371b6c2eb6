#!/bin/bash
# `make bench`: measures smithcalc, prints one `name value unit` line per
# figure ("name not measured" for one it could not take), and writes them,
# judged, as the table of docs/performance.md between its marker comments.
# A figure not measured is judged against nothing and makes it exit 1.
#
#   scripts/bench.sh [BUILD_DIR]  measure the programs of BUILD_DIR (build/default)
#   scripts/bench.sh --judge      judge the `name value unit` lines of standard input
#   scripts/bench.sh --list       the figures and their units
#   BENCH_PAGE=FILE               the page to write (docs/performance.md)
#   BENCH_STEPS='STEP ...'        only these steps (with BENCH_FIGURES, their figures)
#
# A new figure: its line in FIGURES, and a step (named in STEPS) that prints
# `name value unit` for it, followed by its spread in words if it has one
# (`name 2.31 ms IQR 2.17 to 2.42 ms, 300 rounds`): the table shows it
# beside the value. Steps may use BIN (smithcalc), BUILD and WORK (a
# scratch directory, which holds L.keys, a bare start ended by L); DISPLAY is
# the run's one Xvfb, when there is one.
set -u
cd "$(dirname "$0")/.." || exit 2

# Name, unit, target: "-" for none, "<N" or "<=N" in the unit, "<N BASE"
# for at most N times the figure BASE of the same run, or "+<N BASE" for
# less than N of the unit more than BASE (the table shows the ratio too).
FIGURES='
bare_true                  ms  -
bare_static                ms  - bare_true
bare_process               ms  - bare_true
headless_start             ms  <=1.5 bare_true
design_session             ms  <=3 bare_true
session_2000               ms  <=5 bare_true
design_session_rss         MB  <8
key_script_rss_4000000     MB  <160
key_script_bytes_per_key   B   <32
design_session_in_process  us  -
undo_at_end_of_design_sessions/2000  us  <16000
undo_at_end_of_design_sessions/4000000/iterations:50  us  <4000
undo_at_end_of_key_script_64mib  us  <4000
bare_window_frame          ms  -
window_frame               ms  <2 bare_window_frame
window_idle_cpu            ms  <=0
window_rss                 MB  <40
headless_keys_2000         ms  -
window_typed_ahead_2000    ms  <2 headless_keys_2000
window_resumed_2000        ms  <2 headless_keys_2000
page_download              KB  <80
bare_page_load             ms  -
page_load                  ms  <3 bare_page_load
page_key_to_frame          ms  <16
page_undo_2000             ms  <4
page_key_in_dialogue_2000  ms  <16
page_match_1001            ms  <200
page_readout_review_1001   ms  <16
page_readout_menu_1001     ms  -
touchstone_100000_one_port us  <50000
touchstone_100000_two_port us  -
touchstone_keys_run        ms  -
touchstone_load_run        ms  - touchstone_keys_run
design_load_run_100000     ms  -
design_saved_run_100000    ms  +<50 design_load_run_100000
design_load_run_1001       ms  -
design_saved_run_1001      ms  +<2 design_load_run_1001
design_synced_run_1001     ms  - design_load_run_1001
touchstone_loop_10000      ms  -
touchstone_read_10000      ms  <2 touchstone_loop_10000
touchstone_loop_100000     ms  -
touchstone_read_100000     ms  <2 touchstone_loop_100000
touchstone_loop_1000000    ms  -
touchstone_read_1000000    ms  <2 touchstone_loop_1000000
touchstone_file_1000000    MB  -
touchstone_read_rss_1000000  MB  <1.5 touchstone_file_1000000
design_network_file_1000000  MB  -
design_network_rss_1000000   MB  <0.5 design_network_file_1000000
match_load_run_1001        ms  -
match_suggested_run_1001   ms  +<50 match_load_run_1001
readout_report_run_100000  ms  - design_load_run_100000
readout_per_menu_100000    ms  <20
'
FIGURES=${BENCH_FIGURES:-$FIGURES}
STEPS='headless inner long_script window typed_ahead page touchstone design match'
STEPS=${BENCH_STEPS:-$STEPS}

have() { command -v "$1" >/dev/null; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
# The spread of the same numbers: "range LOW-HIGH UNIT, N launches".
range() { sort -n | awk -v unit="$1" '{ v[NR] = $1 } END { if (NR) printf "range %s-%s %s, %d launches", v[1], v[NR], unit, NR }'; }
# Ends a window and gives the display time to show the root again.
stop() { kill "$1"; for _ in $(seq 100); do kill -0 "$1" 2>/dev/null && sleep 0.01; done; sleep 0.2; }

# Whole processes, exec to exit, side by side in 300 rounds (each ratio
# within one round): /bin/true and a static hello (the bare start), the
# dynamically linked C++ hello, smithcalc to its first wait (ended there by
# L), the design session, and a random session of 2000 keys ended by L.
headless() {
  local session="$BIN --headless --keys $PWD/tests/memory/design_session.keys --printer /dev/null"
  python3 tests/bench/random_session.py 2000 >"$WORK/2000.keys" || return
  "$BUILD/tests/bench/exec_rounds" 300 bare_true=/bin/true \
    bare_static="$BUILD/tests/bench/bare_static" bare_process="$BUILD/tests/bench/bare_process" \
    headless_start="$BIN --headless --keys $WORK/L.keys" design_session="$session" \
    session_2000="$BIN --headless --keys $WORK/2000.keys --printer /dev/null"
  [ -x /usr/bin/time ] && /usr/bin/time -f '%x %M' $session 2>&1 >/dev/null |
    awk 'END { if ($1 == "0") printf "design_session_rss %.1f MB\n", $2 / 1024 }'
  key_script
}

# The peak memory of a random key script of 4 000 000 keys (it ends where
# the script runs out, status 3), and what each key adds to a bare start.
key_script() {
  local bare long
  [ -x /usr/bin/time ] && python3 tests/bench/random_session.py 4000000 >"$WORK/4m.keys" || return
  bare=$(/usr/bin/time -f '%x %M' "$BIN" --headless --keys "$WORK/L.keys" 2>&1 >/dev/null | tail -1)
  long=$(/usr/bin/time -f '%x %M' "$BIN" --headless --keys "$WORK/4m.keys" --printer /dev/null \
    2>&1 >/dev/null | tail -1)
  awk -v bare="$bare" -v long="$long" 'BEGIN { split(bare, b, " "); split(long, l, " ")
    if (b[1] != "0" || l[1] != "3") exit
    printf "key_script_rss_4000000 %.1f MB\n", l[2] / 1024
    printf "key_script_bytes_per_key %.1f B\n", (l[2] - b[2]) * 1024 / 4000000 }'
}

# The cases of tests/bench/inner_pieces_bench.cpp, wall time in
# microseconds: the median of five repetitions, and their range.
inner() {
  "$BUILD/tests/bench/smithcalc_benchmarks" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
    --benchmark_format=csv 2>/dev/null | awk -F, 'NR > 1 && $1 !~ /_(mean|median|stddev|cv)"$/ {
      gsub(/"/, "", $1)
      if (!($1 in runs)) order[++count] = $1
      t[$1, ++runs[$1]] = $3 * ($5 == "ns" ? 1e-3 : $5 == "ms" ? 1e3 : $5 == "s" ? 1e6 : 1) }
    END { for (i = 1; i <= count; i++) { name = order[i]; n = runs[name]
        for (a = 1; a <= n; a++) v[a] = t[name, a]
        for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (v[b] < v[a]) { x = v[a]; v[a] = v[b]; v[b] = x }
        printf "%s %.4g us range %.4g-%.4g us, %d repetitions\n", name, v[int((n + 1) / 2)], v[1], v[n], n } }'
}

# Undo at the end of a random key script of 64 MiB, the most --keys reads
# (tests/bench/undo_bench.cpp): the mean of 50 undos, each followed by an
# untimed redo, after one setup of about a minute and a half.
long_script() {
  python3 tests/bench/random_session.py --bytes $((64 << 20)) >"$WORK/64m.keys" || return
  SMITHCALC_BENCH_KEY_SCRIPT=$WORK/64m.keys "$BUILD/tests/bench/smithcalc_benchmarks" \
    --benchmark_filter='^undo_at_end_of_key_script' --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 && $9 == "" { printf "undo_at_end_of_key_script_64mib %.4g us mean of %d undos, one setup\n", $3, $2 }'
}

# Launch to first frame (first_frame: the root window's pixels change),
# medians of nine launches of the window and of a bare SDL window in turn;
# then the last window, left at its menu: its CPU over 5 s, its peak memory.
window() {
  local ms pid i before after
  [ -n "${DISPLAY:-}" ] || return
  for i in 1 2 3 4 5 6 7 8 9; do
    read -r ms pid < <("$BUILD/tests/bench/first_frame" "$BUILD/tests/bench/bare_window") &&
      echo "$ms" >>"$WORK/bare" && stop "$pid"
    read -r ms pid < <("$BUILD/tests/bench/first_frame" "$BIN" --scale 1 --printer "$WORK/p.txt") ||
      return
    echo "$ms" >>"$WORK/window"
    [ $i = 9 ] || stop "$pid"
  done
  echo "bare_window_frame $(median <"$WORK/bare") ms $(range ms <"$WORK/bare")"
  echo "window_frame $(median <"$WORK/window") ms $(range ms <"$WORK/window")"
  sleep 1
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat") && sleep 5 &&
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat") &&
    echo "window_idle_cpu $(((after - before) * 1000 / $(getconf CLK_TCK))) ms"
  awk '/^VmHWM/ { printf "window_rss %.1f MB\n", $2 / 1024 }' "/proc/$pid/status"
  stop "$pid"
}

# What 2 000 keys typed ahead add to the window's first frame, against what
# they add to a headless run.
typed_ahead() { [ -n "${DISPLAY:-}" ] && have hyperfine && bash tests/bench/typed_ahead_run.sh "$BUILD"; }

# The browser page of build/web in headless Chromium.
page() { have node && [ -f build/web/smithcalc.wasm ] && node tests/bench/page_bench.mjs build/web; }

# --load of sweeps of 10 000 to 1 000 000 frequencies against the same loads
# typed by --keys, and against an mmap + from_chars loop over the file.
touchstone() { sh tests/bench/touchstone_run.sh "$BIN" "$BUILD/tests/bench"; }

# --load of 100 000 and 1 001 frequencies with three sections, without and
# with --save: what the design adds to the run without it (less than 50 ms
# and 2 ms); and with --report: what the readout adds to a main menu (less
# than 20 ms).
design() { sh tests/bench/design_run.sh "$BIN" "$BUILD/tests/bench"; }

# The match finder's proposals for a band of 201 points of a 1 001-point
# sweep, written by --suggestions: what they add to the run without them
# (less than 50 ms).
match() { sh tests/bench/match_run.sh "$BIN" "$BUILD/tests/bench"; }

# The lines read, judged: every figure of FIGURES, then any other, to
# standard output and as the page's table in $WORK/table. Fails if a figure
# of FIGURES, or the base of a ratio, was not measured.
judge() {
  awk -v figures="$FIGURES" -v table="$WORK/table" 'BEGIN {
      for (n = split(figures, line, "\n"); i++ < n;) if (split(line[i], f, " ") >= 3) {
        order[++count] = f[1]; unit[f[1]] = f[2]; target[f[1]] = f[3]; base[f[1]] = f[4] } }
    $2 ~ /^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$/ && !($1 in value) { value[$1] = $2; got[$1] = $3
      for (k = 4; k <= NF; k++) spread[$1] = spread[$1] (k > 4 ? " " : "") $k
      if (!($1 in unit)) { order[++count] = $1; unit[$1] = $3; target[$1] = "-" } }
    END {
      print "| figure | value | target | |\n|---|---|---|---|" >table
      for (i = 1; i <= count; i++) {
        name = order[i]; u = unit[name]; t = target[name]; b = base[name]
        measured = (name in value) && got[name] == u
        judged = measured && (b == "" || (b in value) && value[b] > 0)
        missing += !judged
        shown = measured ? value[name] " " u : "not measured"; r = value[name]
        print name, shown
        added = t ~ /^\+/; bound = added ? substr(t, 2) : t
        if (judged && b != "") {
          shown = shown sprintf(" (%.2fx", r / value[b])
          shown = shown (added ? sprintf(", %+.2f %s)", r - value[b], u) : ")")
          r = added ? r - value[b] : r / value[b] }
        if (measured && spread[name] != "") shown = shown "; " spread[name]
        limit = substr(bound, 2 + (bound ~ /^<=/)) + 0
        printf "| %s | %s | %s | %s |\n", name, shown,
          t == "-" ? "" : b == "" ? t " " u : added ? bound " " u " over " b : t "x " b,
          !judged ? "not measured" : t == "-" ? "" : (bound ~ /^<=/ ? r <= limit : r < limit) ? "met" : "not met" >table
      }
      exit missing > 0 }'
}

WORK=$(mktemp -d) xvfb=""
trap 'kill $xvfb 2>/dev/null; rm -rf "$WORK"' EXIT
case ${1:-} in
  --list) awk 'NF { print $1, $2 }' <<<"$FIGURES"; exit 0 ;;
  --judge) judge ;;
  *)
    BUILD=$(realpath "${1:-build/default}") && BIN=$BUILD/src/host/smithcalc || exit 2
    unset DISPLAY
    if have Xvfb; then
      Xvfb -displayfd 3 -screen 0 640x480x24 -br -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
      xvfb=$!
      for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
      [ -s "$WORK/display" ] && export DISPLAY=":$(head -1 "$WORK/display")" SDL_AUDIODRIVER=dummy
    fi
    printf L >"$WORK/L.keys"
    for step in $STEPS; do echo "measuring: $step" >&2; $step; done >"$WORK/figures"
    judge <"$WORK/figures" ;;
esac
status=$?
page=${BENCH_PAGE:-docs/performance.md}
printf 'Measured by `make bench` on %s, %s cores (%s), load average %s.\n\n' "$(date -u +%F)" \
  "$(nproc)" "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)" \
  "$(cut -d' ' -f1 /proc/loadavg)" | cat - "$WORK/table" >"$WORK/rows"
awk -v rows="$WORK/rows" '/^<!-- end of bench table -->$/ { skip = 0; found = 1 } !skip { print }
  /^<!-- bench table -->$/ { while ((getline l <rows) > 0) print l; skip = 1 }
  END { exit !found }' "$page" >"$WORK/page" && cp "$WORK/page" "$page" ||
  { echo "bench.sh: no table markers in $page" >&2; exit 1; }
exit $status
