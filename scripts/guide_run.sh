#!/bin/sh
# Runs one of the guide's key scripts headless, in a directory of its own,
# as its reader would type it there:
#   guide_run.sh KEYS RUN_DIR SMITHCALC [OPTION ...]
# RUN_DIR is made afresh and the program runs in it with --headless --keys
# KEYS, the OPTIONs and then the options of KEYS's .args file (one a line).
# The file that .args gives to --load is seen from the script's directory
# and linked into RUN_DIR under its own name, so the program names it as a
# reader who typed `--load NAME` sees it; every file the run writes
# (--save, --network, --netlist, --plot) lands in RUN_DIR. The exit status
# is the program's.
set -eu
keys=$(realpath "$1")
run=$2
smithcalc=$(realpath "$3")
shift 3
rm -rf "$run"
mkdir -p "$run"
run=$(realpath "$run")
here=$(dirname "$keys")
args=${keys%.keys}.args
if [ -f "$args" ]; then
  after_load=""
  while IFS= read -r word || [ -n "$word" ]; do
    [ -n "$word" ] || continue
    if [ -n "$after_load" ]; then
      ln -s "$(realpath "$here/$word")" "$run/$(basename "$word")"
      word=$(basename "$word")
      after_load=""
    elif [ "$word" = --load ]; then
      after_load=yes
    fi
    set -- "$@" "$word"
  done <"$args"
fi
cd "$run"
exec "$smithcalc" --headless --keys "$keys" "$@"
