#!/bin/sh
# The commands the README, the guide and the manual page give, run as
# written, in order, from a clone's root (a folder with the sources' docs)
# with smithcalc on the path as make run puts it there, the reader's own
# antenna.s1p and after.s1p standing in for their files. A command that
# opens the window must open it under a display of the test's own (Xvfb)
# with nothing said on standard error; any other must end well.
# With --installed the same for a user of the package unpacked in ROOT:
# its own documents, its smithcalc on the path, and their
# /usr/share/doc/smithcalc found in ROOT; a clone's commands (cp docs/...)
# are left out there, and an installed program's (cp /usr/share/doc/...)
# in a clone.
#   commands_test.sh SOURCE_DIR SMITHCALC WORK_DIR
#   commands_test.sh --installed ROOT WORK_DIR
set -eu
installed=
if [ "$1" = --installed ]; then
  installed=$(realpath "$2") work=$3
  docs=$installed/usr/share/doc/smithcalc
  readme=$docs/README.md guide=$docs/guide.md
  manual=$work/smithcalc.1
else
  source=$1 smithcalc=$2 work=$3
  docs=$source/docs
  readme=$source/README.md guide=$docs/guide.md manual=$docs/smithcalc.1
fi
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "no Xvfb or xdotool: make test installs them"; exit 77; }
rm -rf "$work"
mkdir -p "$work/root" "$work/bin" "$work/state"
cp "$docs/measurements/dipole-40m.s1p" "$work/root/antenna.s1p"
cp "$docs/measurements/dipole-40m.s1p" "$work/root/after.s1p"
if [ -n "$installed" ]; then
  gzip -dc "$installed/usr/share/man/man1/smithcalc.1.gz" >"$manual"
  PATH=$installed/usr/bin:$PATH
  # A clone's commands, and the documents' paths as the package sees them.
  only_here='^cp docs/'
  as_installed="s|/usr/share/doc/smithcalc|$docs|g"
else
  ln -s "$docs" "$work/root/docs"
  HOME=$work sh "$source/scripts/link-user.sh" "$smithcalc" >/dev/null
  PATH=$work/.local/bin:$PATH
  only_here=/usr/share/doc/
  as_installed=
fi
export PATH XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY SMITHCALC_NO_HISTORY

Xvfb -displayfd 1 -screen 0 1366x768x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# The commands: the indented lines of the Markdown files that start with
# one of the programs, and the manual's examples, its escapes undone; a
# line ending in a backslash goes on in the next.
{
  for doc in "$readme" "$guide"; do
    awk '/^    (smithcalc|cp) / || (going && /^    /) {
           line = line $0; going = sub(/\\$/, "", line); if (!going) { print line; line = "" }
         }' "$doc" | sed 's/^ *//; s/  */ /g'
  done
  sed -n '/^\.EX$/,/^\.EE$/p' "$manual" | grep -v '^\.E[XE]$' |
    sed 's/^\$ //; s/\\-/-/g; s/\\(aq/'"'"'/g; s/\\e/\\/g' |
    awk '/\\$/ { sub(/\\$/, ""); line = line $0; next } { print line $0; line = "" }' |
    sed 's/^ *//; s/  */ /g' | grep -E '^(smithcalc|printf|cp) '
} | grep -v -- "$only_here" | sed "$as_installed" >"$work/commands"
[ "$(grep -c '^smithcalc ' "$work/commands")" -ge 8 ] ||
  { echo "found too few commands:"; cat "$work/commands"; exit 1; }

status=0
n=0
while IFS= read -r command; do
  n=$((n + 1))
  (cd "$work/root" && exec sh -c "$command" >"$work/out-$n" 2>"$work/err-$n" </dev/null) &
  pid=$!
  window=
  for _ in $(seq 150); do
    kill -0 $pid 2>/dev/null || break
    window=$(xdotool search --pid $pid --name '^smithcalc' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  # What goes wrong is said on standard error; a note on the measurement
  # may stand there too.
  if [ -n "$window" ]; then
    sleep 0.5
    kill $pid 2>/dev/null || true
    wait $pid || true
    if grep -qiE 'not found|no such|cannot|usage|error|fault' "$work/err-$n"; then
      echo "$command: the window opened, but:"
      cat "$work/err-$n"
      status=1
    fi
  elif kill -0 $pid 2>/dev/null; then
    kill $pid 2>/dev/null || true
    echo "$command: no window and no end"
    status=1
  elif ! wait $pid; then
    echo "$command: failed:"
    cat "$work/err-$n"
    status=1
  fi
done < "$work/commands"
[ "$status" -eq 0 ] &&
  echo "every command of the README, the guide and the manual page works${installed:+ installed}: $n"
exit $status
