#!/bin/sh
# The include check passes on the tree as it is and fails on a forbidden
# include planted in a copy of it.
set -eu
source_dir=$1
check="$source_dir/scripts/include-check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sh "$check" "$source_dir"

plant() {  # room file include (a header of the system's in <>)
  rm -rf "$work/src"
  cp -r "$source_dir/src" "$work/src"
  case $3 in
    \<*) printf '#include %s\n' "$3" >>"$work/src/$1/$2" ;;
    *) printf '#include "%s"\n' "$3" >>"$work/src/$1/$2" ;;
  esac
  if sh "$check" "$work" 2>"$work/err"; then
    echo "not caught: $3 in src/$1/$2" >&2
    exit 1
  fi
  grep -q "src/$1/$2:.*$3" "$work/err" || { cat "$work/err" >&2; exit 1; }
}
plant state program_state.cpp host/run/program_run.h
plant menu main_menu.cpp platform/screen.h
plant chart chart_frame.h host/files/png_snapshot.h
plant platform screen.cpp services/text_screen.h
# Down the hosts' order: what touches the system cannot use a run of the
# program, nor the outer web room the page's C library inside it.
plant host/os whole_file.cpp host/run/undo_session.h
plant host/web/libc nearest_binary.cpp host/web/web_host.h
# Of the host only a run of the program sees the calculator: what the design
# is normalised to comes from the design record, not the program's state.
plant host/design design_outputs.cpp state/program_state.h
plant host/session kept_session.cpp menu/calculator_record.h
plant host/window window_host.cpp host/command_line/options.h
# What a Windows build lacks only where the program touches the system.
plant host/design design_outputs.cpp '<unistd.h>'
plant host/window signal_events.cpp '<sys/mman.h>'
echo "include check: clean tree passes, the planted includes caught"
