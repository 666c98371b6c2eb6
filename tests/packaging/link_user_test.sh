#!/bin/sh
# make run's link: ~/.local/bin/smithcalc runs the program built, its
# window program found through the link, and the user is told; again, it
# stays; a file of the user's own there is left alone.
#   link_user_test.sh SOURCE_DIR SMITHCALC WORK_DIR
set -eu
source=$1 smithcalc=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home"
status=0
fail() { echo "$1"; status=1; }
said=$(HOME=$work/home PATH=/usr/bin:/bin sh "$source/scripts/link-user.sh" "$smithcalc")
link=$work/home/.local/bin/smithcalc
[ "$(readlink "$link")" = "$(realpath "$smithcalc")" ] || fail "no link to the program: $said"
printf '%s\n' "$said" | grep -q "now runs $(realpath "$smithcalc")" || fail "not told: $said"
printf '%s\n' "$said" | grep -q 'not on your PATH' || fail "not told of the PATH: $said"
"$link" --version >/dev/null || fail "the link does not run the program"
# Without a display the window program, found beside the program, says so.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY SMITHCALC_NO_HISTORY=1 "$link" 2>&1 >/dev/null || true)
printf '%s\n' "$err" | grep -q 'cannot open the window' || fail "the window program is not found: $err"
said=$(HOME=$work/home PATH=$work/home/.local/bin:/usr/bin sh "$source/scripts/link-user.sh" "$smithcalc")
printf '%s\n' "$said" | grep -q 'not on your PATH' && fail "told of a PATH that has it: $said"
rm "$link"
echo mine > "$link"
HOME=$work/home sh "$source/scripts/link-user.sh" "$smithcalc" | grep -q 'left alone' ||
  fail "a file of the user's own is not said to be left alone"
[ "$(cat "$link")" = mine ] || fail "a file of the user's own was replaced"
[ "$status" -eq 0 ] && echo "make run's link runs the program and leaves the user's own files"
exit $status
