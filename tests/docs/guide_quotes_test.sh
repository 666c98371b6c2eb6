#!/bin/sh
# What the guide quotes is what the program shows. Each key script the guide
# names is run headless; then
#  - a fenced block after <!-- screen NAME --> must stand, row for row, on
#    one screen of NAME's screen log; after <!-- printer NAME --> it must
#    stand, line for line, in the printer file of NAME; after
#    <!-- keys NAME --> it must be the script NAME itself; after
#    <!-- file NAME FILE --> it must stand, line for line, in the file FILE
#    that NAME's run writes (--save, --network, --netlist), the time it was
#    written in excepted; after <!-- args NAME --> it must be the command
#    line `smithcalc` and NAME's options (.args), as its reader types them;
#  - a line "..." in a file quote stands for lines left out;
#  - every number with a decimal point in the prose of a section must be
#    one the screens show, the keys or options (.args) type, a quoted file
#    holds or a plot shows as text, and every whole number of a part or a
#    stress (pF, uH, nH, cm, V, A) one of those to the nearest whole: of
#    the scripts that the section names (links and markers), or of all the
#    guide's scripts if it names none; a number marked as computed,
#    NUMBER<!-- ... -->, is left to guide_figures_test.py;
#  - every picture the guide shows has its script, and every script's
#    picture is shown: images/NAME.png the screen of scripts/NAME.keys,
#    images/NAME.svg the plot of plots/NAME.keys.
# Each script runs through scripts/guide_run.sh, in a directory of its own.
#   guide_quotes_test.sh GUIDE SCRIPTS_DIR PLOTS_DIR SMITHCALC WORK_DIR
set -eu
rm -rf "$5"
mkdir -p "$5/runs"
guide=$(realpath "$1")
scripts=$(realpath "$2")
plots=$(realpath "$3")
smithcalc=$(realpath "$4")
work=$(realpath "$5")
runner=$(realpath "$(dirname "$0")/../../scripts/guide_run.sh")
status=0
# The time a design file says it was written, the one thing that differs
# from run to run.
written_at='s/[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9] UTC/(time)/g'

# The guide, taken apart: quote-N.txt holds the Nth quoted block; lines of
# quotes: "N kind name line file" (file "-" but for file quotes); of named: "section name"; of numbers:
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
        out("quotes", quotes " " p[1] " " p[2] " " NR " " (p[3] == "" ? "-" : p[3]))
      }
      pending = ""
      next
    }
    if (match(line, /^<!-- ((screen|printer|keys|args) [A-Za-z0-9_-]+|file [A-Za-z0-9_-]+ [A-Za-z0-9_.-]+) -->$/)) {
      split(line, w, " ")
      pending = w[2] " " w[3] (w[2] == "file" ? " " w[4] : "")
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
    while (match(rest, /(scripts|plots)\/[A-Za-z0-9_-]+\.keys/)) {
      name = substr(rest, RSTART, RLENGTH - 5)
      sub(/^[a-z]+\//, "", name)
      out("named", section " " name)
      rest = substr(rest, RSTART + RLENGTH)
    }
    rest = line
    while (match(rest, /images\/[A-Za-z0-9_-]+\.(png|svg)/)) {
      out("shown", substr(rest, RSTART + 7, RLENGTH - 7))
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

# The numbers of a text, one a line: each run of digits and points, as a
# number without its sign, to ten digits.
numbers_of() {
  tr -c '0-9.\n-' ' ' | tr ' ' '\n' |
    awk '/[0-9]/ { v = $0 + 0; if (v < 0) v = -v; printf "%.10g\n", v }'
}

# Each named script once: its screen log, its printer file, the files it
# writes (in dir/), and the numbers its screens show, its keys and options
# (.args) type and the files the guide quotes of it hold, one a line.
for name in $(awk '{print $2}' "$work/named" | sort -u); do
  keys=$scripts/$name.keys
  [ -f "$keys" ] || keys=$plots/$name.keys
  if [ ! -f "$keys" ]; then
    echo "the guide names $name.keys, which is in neither $scripts nor $plots"
    status=1
    continue
  fi
  echo "$keys" >"$work/keys-$name"
  run=$work/runs/$name
  mkdir -p "$run"
  code=0
  sh "$runner" "$keys" "$run/dir" "$smithcalc" --screen-log "$run/screen.log" \
    --printer "$run/printer.txt" >/dev/null 2>&1 || code=$?
  if [ "$code" -ne 3 ]; then
    echo "$keys: the program ended with status $code, not 3"
    status=1
  fi
  touch "$run/screen.log" "$run/printer.txt"
  tr -d '\r' <"$run/printer.txt" >"$run/printer.lines"
  {
    grep -v '^--- screen' "$run/screen.log"
    cat "$keys"
    cat "${keys%.keys}.args" 2>/dev/null || true
    awk -v n="$name" '$2 == "file" && $3 == n { print $5 }' "$work/quotes" | sort -u |
      while read -r file; do cat "$run/dir/$file" 2>/dev/null || true; done
    # What a plot shows as text (its scales and caption), not its drawing.
    for plot in "$run"/dir/*.svg; do
      [ -f "$plot" ] && sed -n 's/.*<text[^>]*>\(.*\)<\/text>.*/\1/p' "$plot"
    done
  } | numbers_of | sort -u >"$run/numbers"
done

# The quoted blocks.
while read -r id kind name line file; do
  run=$work/runs/$name
  [ -d "$run" ] || continue
  keys=$(cat "$work/keys-$name")
  quote=$work/quote-$id.txt
  case $kind in
    keys)
      # The block's last line ends the script, with or without its Return.
      if ! cmp -s "$quote" "$keys" && ! { head -c -1 "$quote" | cmp -s - "$keys"; }; then
        echo "$guide:$line: the block is not the script $keys"
        diff "$quote" "$keys" || true
        status=1
      fi
      continue ;;
    args)
      # One command, its lines joined where they end in a backslash; the
      # file of --load by its own name, as guide_run.sh gives it.
      typed=$(sed 's/\\$//' "$quote" | tr '\n' ' ' | tr -s ' ' | sed 's/^ //; s/ $//')
      options=$(awk 'NF { if (load) { n = split($0, p, "/"); $0 = p[n]; load = 0 }
                          else if ($0 == "--load") load = 1
                          printf " %s", $0 }' "${keys%.keys}.args" 2>/dev/null || true)
      if [ "$typed" != "smithcalc$options" ]; then
        echo "$guide:$line: the command is not smithcalc with the options of ${keys%.keys}.args:"
        echo "  $typed"
        echo "  smithcalc$options"
        status=1
      fi
      continue ;;
    screen) source=$run/screen.log ;;
    printer) source=$run/printer.lines ;;
    file)
      source=$run/$file.lines
      if [ ! -f "$run/dir/$file" ]; then
        echo "$guide:$line: $name wrote no $file"
        status=1
        continue
      fi
      sed "$written_at" "$run/dir/$file" >"$source"
      sed "$written_at" "$quote" >"$quote.lines"
      quote=$quote.lines ;;
  esac
  if [ ! -s "$quote" ]; then
    echo "$guide:$line: the quoted block is empty"
    status=1
  elif ! awk -v quote="$quote" -v gaps="$([ "$kind" = file ] && echo yes)" '
      # A line "..." of a file quote stands for lines left out: the pieces
      # between must stand in the file in their order.
      BEGIN {
        pieces = 1
        while ((getline l < quote) > 0) {
          if (gaps != "" && l == "...") pieces++
          else want[pieces] = want[pieces] l "\n"
        }
      }
      { have = have $0 "\n" }
      END {
        rest = "\n" have
        for (k = 1; k <= pieces; k++) {
          if (want[k] == "") continue
          if ((i = index(rest, "\n" want[k])) == 0) exit 1
          rest = substr(rest, i + length(want[k]))
        }
      }' "$source"; then
    where="any screen of $name"
    [ "$kind" = file ] && where="the file $file that $name writes"
    [ "$kind" = printer ] && where="the printer file of $name"
    echo "$guide:$line: these lines are not in $where:"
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

# Pictures and scripts go together: a screen of scripts/, a plot of plots/.
for shown in $(sort -u "$work/shown"); do
  name=${shown%.*}
  case $shown in
    *.png) dir=$scripts ;;
    *.svg) dir=$plots ;;
  esac
  [ -f "$dir/$name.keys" ] || { echo "the guide shows images/$shown, but $dir/$name.keys does not exist"; status=1; }
done
for keys in "$scripts"/*.keys "$plots"/*.keys; do
  name=$(basename "$keys" .keys)
  picture=$name.png
  [ "$(dirname "$keys")" = "$plots" ] && picture=$name.svg
  grep -qx -- "$picture" "$work/shown" || { echo "$keys draws a picture the guide does not show"; status=1; }
done
exit $status
