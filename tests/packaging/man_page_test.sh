#!/bin/sh
# The manual page: renders without a warning, has the usual sections, and
# describes every option that `smithcalc --help` lists.
#   man_page_test.sh MANPAGE SMITHCALC
set -eu
page=$1
smithcalc=$2
status=0

warnings=$(groff -ww -man -z "$page" 2>&1) || true
if [ -n "$warnings" ]; then
  echo "groff warns about $page:"
  echo "$warnings"
  status=1
fi

text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS" EXAMPLES; do
  if ! printf '%s\n' "$text" | grep -qx "$section"; then
    echo "section $section is missing"
    status=1
  fi
done

# The OPTIONS section runs up to the next heading (a line starting in column 0).
options=$(printf '%s\n' "$text" | sed -n '/^OPTIONS$/,/^KEYS$/p')
for option in $("$smithcalc" --help | grep -o -- '--[a-z-]*' | sort -u); do
  if ! printf '%s\n' "$options" | grep -q -- "^ *$option\\b"; then
    echo "option $option of --help is not described under OPTIONS"
    status=1
  fi
done

# The page's header names the version the program reports.
version=$("$smithcalc" --version)
if ! head -n 1 "$page" | grep -qF "\"$version\""; then
  echo "the header of $page does not name \"$version\""
  status=1
fi

# The exit statuses a script can meet.
exits=$(printf '%s\n' "$text" | sed -n '/^EXIT STATUS$/,/^EXAMPLES$/p')
for code in 0 1 2 3 130; do
  if ! printf '%s\n' "$exits" | grep -Eq "^ +$code( |$)"; then
    echo "exit status $code is not listed"
    status=1
  fi
done
exit $status
