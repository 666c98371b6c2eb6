#!/bin/sh
# What the guide quotes is what the program shows. Each key script the guide
# names is run headless; then
#  - a fenced block after <!-- screen NAME --> must stand, row for row, on
#    one screen of NAME's screen log; after <!-- printer NAME --> it must
#    stand, line for line, in the printer file of NAME; after
#    <!-- keys NAME --> it must be the script NAME itself;
#  - every number with a decimal point in the prose of a section must be
#    one the screens show or the keys type, and every whole number of a
#    part or a stress (pF, uH, nH, cm, V, A) one of those to the nearest
#    whole: in the logs and keys of the scripts that the section names
#    (links and markers), or of all the guide's scripts if it names none;
#    a number marked as computed, NUMBER<!-- ... -->, is left to
#    guide_figures_test.py;
#  - every picture the guide shows has its script, and every script's
#    picture is shown.
#   guide_quotes_test.sh GUIDE SCRIPTS_DIR SMITHCALC WORK_DIR
set -eu
rm -rf "$4"
mkdir -p "$4/runs"
guide=$(realpath "$1")
scripts=$(realpath "$2")
smithcalc=$(realpath "$3")
work=$(realpath "$4")
status=0

# The guide, taken apart: quote-N.txt holds the Nth quoted block; lines of
# quotes: "N kind name line"; of named: "section name"; of numbers:
# "section number line exact|whole"; of shown: the pictures.
awk -v work="$work" '
  function out(file, text) { print text > (work "/" file) }
  BEGIN { section = 0; quotes = 0; fence = 0; comment = 0; pending = "" }
  {
    line = $0
    if (fence) {
      if (line ~ /^```/) { fence = 0; if (quoting) close(qfile); quoting = 0; next }
      if (quoting) { sub(/[ \t]+$/, "", line); print line > qfile }
      next
    }
    if (line ~ /^```/) {
      fence = 1
      quoting = pending != ""
      if (quoting) {
        quotes++
        qfile = work "/quote-" quotes ".txt"
        printf "" > qfile
        split(pending, p, " ")
        out("quotes", quotes " " p[1] " " p[2] " " NR)
      }
      pending = ""
      next
    }
    if (match(line, /^<!-- (screen|printer|keys) [A-Za-z0-9_-]+ -->$/)) {
      split(line, w, " ")
      pending = w[2] " " w[3]
      out("named", section " " w[3])
      next
    }
    if (pending != "" && line !~ /^[ \t]*$/) {
      printf "%s:%d: a quote marker must stand right before a fenced block\n", FILENAME, NR
      bad = 1
      pending = ""
    }
    if (line ~ /^#/) section++
    rest = line
    while (match(rest, /scripts\/[A-Za-z0-9_-]+\.keys/)) {
      name = substr(rest, RSTART + 8, RLENGTH - 13)
      out("named", section " " name)
      rest = substr(rest, RSTART + RLENGTH)
    }
    rest = line
    while (match(rest, /images\/[A-Za-z0-9_-]+\.png/)) {
      out("shown", substr(rest, RSTART + 7, RLENGTH - 11))
      rest = substr(rest, RSTART + RLENGTH)
    }
    # Comments hold no quoted numbers. A number right before one is marked
    # as computed (NUMBER<!-- NAME = FORMULA -->): guide_figures_test.py
    # recomputes it.
    text = ""
    rest = line
    while (rest != "") {
      if (comment) {
        if ((i = index(rest, "-->")) == 0) break
        rest = substr(rest, i + 3)
        comment = 0
        continue
      }
      if ((i = index(rest, "<!--")) == 0) { text = text rest; break }
      before = substr(rest, 1, i - 1)
      sub(/[0-9]+(\.[0-9]+)?$/, "", before)
      text = text before " "
      rest = substr(rest, i + 4)
      comment = 1
    }
    # Numbers with a decimal point, exactly; whole numbers of parts and
    # stress (pF, uH, nH, cm, V, A), to the nearest whole.
    rest = text
    while (match(rest, /[0-9]*\.[0-9]+/)) {
      out("numbers", section " " substr(rest, RSTART, RLENGTH) " " NR " exact")
      rest = substr(rest, RSTART + RLENGTH)
    }
    rest = " " text
    while (match(rest, /[^0-9.][0-9]+ (pF|uH|nH|cm|V|A)([^A-Za-z0-9]|$)/)) {
      whole = substr(rest, RSTART + 1, RLENGTH - 1)
      sub(/ .*/, "", whole)
      out("numbers", section " " whole " " NR " whole")
      rest = substr(rest, RSTART + RLENGTH - 1)
    }
  }
  END {
    if (fence) { printf "%s: a fenced block is not closed\n", FILENAME; bad = 1 }
    if (quotes == 0) { printf "%s: no quoted screens found\n", FILENAME; bad = 1 }
    exit bad
  }
' "$guide" || status=1
touch "$work/quotes" "$work/named" "$work/numbers" "$work/shown"

# Each named script once: its screen log, its printer file, and the numbers
# its screens show and its keys type, one a line.
for name in $(awk '{print $2}' "$work/named" | sort -u); do
  keys=$scripts/$name.keys
  if [ ! -f "$keys" ]; then
    echo "the guide names $keys, which does not exist"
    status=1
    continue
  fi
  run=$work/runs/$name
  mkdir -p "$run"
  code=0
  # NAME.args: more options, one a line, paths seen from the scripts.
  extra=""
  [ -f "$scripts/$name.args" ] && extra=$(cat "$scripts/$name.args")
  # shellcheck disable=SC2086 # one option or path a word
  (cd "$scripts" && "$smithcalc" --headless --keys "$keys" --screen-log "$run/screen.log" \
    --printer "$run/printer.txt" $extra >/dev/null 2>&1) || code=$?
  if [ "$code" -ne 3 ]; then
    echo "$keys: the program ended with status $code, not 3"
    status=1
  fi
  touch "$run/screen.log" "$run/printer.txt"
  tr -d '\r' <"$run/printer.txt" >"$run/printer.lines"
  { grep -v '^--- screen' "$run/screen.log"; cat "$keys"; } | tr -c '0-9.\n-' ' ' | tr ' ' '\n' |
    awk '/[0-9]/ { v = $0 + 0; if (v < 0) v = -v; printf "%.10g\n", v }' | sort -u \
    >"$run/numbers"
done

# The quoted blocks.
while read -r id kind name line; do
  run=$work/runs/$name
  [ -d "$run" ] || continue
  quote=$work/quote-$id.txt
  case $kind in
    keys)
      # The block's last line ends the script, with or without its Return.
      if ! cmp -s "$quote" "$scripts/$name.keys" &&
        ! { head -c -1 "$quote" | cmp -s - "$scripts/$name.keys"; }; then
        echo "$guide:$line: the block is not the script $scripts/$name.keys"
        diff "$quote" "$scripts/$name.keys" || true
        status=1
      fi
      continue ;;
    screen) source=$run/screen.log ;;
    printer) source=$run/printer.lines ;;
  esac
  if [ ! -s "$quote" ]; then
    echo "$guide:$line: the quoted block is empty"
    status=1
  elif ! awk -v quote="$quote" '
      BEGIN { while ((getline l < quote) > 0) want = want l "\n" }
      { have = have $0 "\n" }
      END { exit index("\n" have, "\n" want) == 0 }' "$source"; then
    echo "$guide:$line: these lines are not on any screen of $name ($kind):"
    cat "$quote"
    status=1
  fi
done <"$work/quotes"

# The numbers of the prose.
all=$work/all-numbers
cat "$work"/runs/*/numbers 2>/dev/null | sort -u >"$all"
while read -r section number line kind; do
  scripts_named=$(awk -v s="$section" '$1 == s {print $2}' "$work/named" | sort -u)
  if [ -n "$scripts_named" ]; then
    shown=$(for name in $scripts_named; do cat "$work/runs/$name/numbers" 2>/dev/null; done)
    where="the screens of $(echo $scripts_named | tr ' ' ',')"
  else
    shown=$(cat "$all")
    where="any screen of the guide's scripts"
  fi
  value=$(awk -v n="$number" 'BEGIN { printf "%.10g\n", n + 0 }')
  if [ "$kind" = whole ]; then
    found=$(printf '%s\n' "$shown" | awk -v n="$number" '$1 != "" && $1 - n <= 0.5 && n - $1 <= 0.5 { print "yes"; exit }')
  elif printf '%s\n' "$shown" | grep -qx -- "$value"; then
    found=yes
  else
    found=""
  fi
  if [ -z "$found" ]; then
    echo "$guide:$line: $number is not on $where"
    status=1
  fi
done <"$work/numbers"

# Pictures and scripts go together.
for name in $(sort -u "$work/shown"); do
  [ -f "$scripts/$name.keys" ] || { echo "the guide shows images/$name.png, but $scripts/$name.keys does not exist"; status=1; }
done
for keys in "$scripts"/*.keys; do
  name=$(basename "$keys" .keys)
  grep -qx -- "$name" "$work/shown" || { echo "$keys draws a picture the guide does not show"; status=1; }
done
exit $status
