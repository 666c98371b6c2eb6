#!/bin/sh
# Puts smithcalc on the user's path the usual way, as make run does: a link
# ~/.local/bin/smithcalc to the program just built (Debian's ~/.profile
# puts ~/.local/bin on the path once it exists), and says so. A file there
# that is not a link to a smithcalc is left alone.
#   link-user.sh PROGRAM
set -eu
program=$(realpath "$1")
bin=${HOME:?}/.local/bin
link=$bin/smithcalc
if [ -e "$link" ] || [ -L "$link" ]; then
  case $(readlink "$link" || true) in
    */smithcalc) ;;
    *)
      echo "smithcalc: $link is not a link to smithcalc: left alone; the program is $program"
      exit 0
      ;;
  esac
fi
mkdir -p "$bin"
ln -sfn "$program" "$link"
echo "smithcalc: $link now runs $program"
case ":${PATH:-}:" in
  *":$bin:"*) ;;
  *) echo "smithcalc: $bin is not on your PATH yet: log in again (~/.profile adds it), or give the path" ;;
esac
