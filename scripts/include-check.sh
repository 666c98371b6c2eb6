#!/bin/sh
# Fails when a source under src/ includes a header of a room it may not use,
# or a header of the system's own (POSIX's, Linux's: what a Windows build
# lacks) outside the rooms that touch the system. Who may use whom is
# src/rooms.txt, which the build reads too. One pass: every include of the
# tree from one grep, judged by one awk.
# Usage: include-check.sh [SOURCE_ROOT] (default: this checkout)
set -eu
root=${1:-"$(dirname "$0")/.."}
# host/os, and the kept session's lock and appends until they move there.
system_rooms="host/os host/session"
cd "$root/src"
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' . | sed 's|^\./||' |
  awk -v system_rooms=" $system_rooms " '
  # The room of a path: the longest room it lies in, else its first
  # directory (host/<name> under host).
  function room_of(path,   best, r) {
    best = ""
    for (r in may_use)
      if (index(path, r "/") == 1 && length(r) > length(best)) best = r
    if (best != "") return best
    if (path ~ /^host\//) { split(path, part, "/"); return "host/" part[2] }
    split(path, part, "/"); return part[1]
  }
  # The words of a rule with each @group spelled out.
  function spell_out(words,   n, i, word, out) {
    out = ""
    n = split(words, word, /[[:space:]]+/)
    for (i = 1; i <= n; i++)
      if (word[i] != "") out = out " " (word[i] in group ? group[word[i]] : word[i])
    return out
  }
  # src/rooms.txt: groups (each may use those before it), then each room
  # with what it may use.
  FNR == NR {
    if ($0 ~ /^[[:space:]]*(#|$)/) next
    if ($0 ~ /^@/) {
      split($0, side, "="); gsub(/[[:space:]]/, "", side[1])
      group[side[1]] = substr(spell_out(side[2]), 2)
      next
    }
    split($0, side, ":")
    allowed = spell_out(side[2])
    n = split(side[1], word, /[[:space:]]+/)
    for (i = 1; i <= n; i++)
      if (word[i] != "") may_use[word[i]] = word[i] allowed " "
    next
  }
  {
    hit = $0
    file = hit; sub(/:.*/, "", file)
    room = room_of(file)
    if (!(room in may_use)) next
    if (hit ~ /#[[:space:]]*include[[:space:]]*</) {
      if (hit ~ /<(unistd|fcntl|poll|dlfcn|pthread|signal|spawn|pwd|grp|sched|termios|dirent|sys\/[a-z_]+)\.h>/ &&
          index(system_rooms, " " room " ") == 0) {
        print "src/" hit "   <- only " substr(system_rooms, 2, length(system_rooms) - 2) " include the system'"'"'s own headers"
        bad = 1
      }
      next
    }
    path = hit; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
    used = room_of(path)
    if (index(" " may_use[room], " " used " ") == 0) {
      list = may_use[room]; sub(/^[^ ]* /, "", list); sub(/ $/, "", list)
      print "src/" hit "   <- " room " may use only: " list
      bad = 1
    }
  }
  END { exit bad }
' rooms.txt - >&2
