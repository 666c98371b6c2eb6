#!/bin/sh
# Builds the Debian package from a finished build tree and looks inside:
# the files a user needs, run-time dependencies on SDL2 and libpng only (and
# the C and C++ run-time libraries that every program needs), and a program
# that starts from the unpacked files and runs the documents' commands.
#   package_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
set -- "$work"/smithcalc_*.deb
[ -f "$1" ] || { echo "no smithcalc_*.deb in $work"; cat "$work/cpack.log"; exit 1; }
deb=$1
status=0

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in \
  ./usr/bin/smithcalc \
  ./usr/libexec/smithcalc/smithcalc-window \
  ./usr/share/man/man1/smithcalc.1.gz \
  ./usr/share/applications/smithcalc.desktop \
  ./usr/share/icons/hicolor/48x48/apps/smithcalc.png \
  ./usr/share/icons/hicolor/256x256/apps/smithcalc.png \
  ./usr/share/doc/smithcalc/LICENSE \
  ./usr/share/doc/smithcalc/LICENSE.font \
  ./usr/share/doc/smithcalc/copyright \
  ./usr/share/doc/smithcalc/guide.md \
  ./usr/share/doc/smithcalc/images/02-demo-table.png \
  ./usr/share/doc/smithcalc/measurements/dipole-40m.s1p; do
  if ! printf '%s\n' "$files" | grep -qx -- "$path"; then
    echo "the package lacks $path"
    status=1
  fi
done

# Every file an installed document links to is in the package, where the
# link points from that document.
docs=$(printf '%s\n' "$files" | grep '^\./usr/share/doc/smithcalc/.*\.md$')
for doc in ./usr/share/doc/smithcalc/README.md ./usr/share/doc/smithcalc/guide.md; do
  printf '%s\n' "$docs" | grep -qx -- "$doc" || { echo "the package lacks $doc"; status=1; }
done
for doc in $docs; do
  links=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "$doc" |
    grep -o '](\([^)#:]*\))' | sed 's/^](//; s/)$//' | sort -u)
  for link in $links; do
    target=$(dirname "$doc")/$link
    # ../ and ./ taken out, as the reader's viewer does.
    while printf '%s' "$target" | grep -q '[^/]*/\.\./'; do
      target=$(printf '%s' "$target" | sed 's|[^/]*/\.\./||')
    done
    target=$(printf '%s' "$target" | sed 's|/\./|/|g')
    printf '%s\n' "$files" | grep -qx -- "$target" ||
      { echo "the installed $doc links to $link, which the package lacks"; status=1; }
  done
done
[ -n "$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/smithcalc/README.md |
  grep -o '](images/[^)]*)')" ] || { echo "found no picture links in the installed README"; status=1; }

[ "$(dpkg-deb -f "$deb" Package)" = smithcalc ] || { echo "package name is not smithcalc"; status=1; }
arch=$(dpkg --print-architecture)
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || { echo "architecture is not $arch"; status=1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libsdl2-2.0-0 libpng16-16; do
  printf '%s\n' "$depends" | grep -q "\\b$needed\\b" || { echo "no dependency on $needed"; status=1; }
done
for dep in $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g'); do
  case $dep in
    libsdl2-2.0-0 | libpng16-16 | libc6 | libstdc++6 | libgcc-s1) ;;
    *) echo "unexpected dependency $dep"; status=1 ;;
  esac
done

# The unpacked program runs, and the icon is a real picture.
dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/smithcalc" --version) || { echo "smithcalc --version failed"; status=1; }
case $version in
  "smithcalc "[0-9]*) ;;
  *) echo "smithcalc --version printed '$version'"; status=1 ;;
esac
window=$("$work/root/usr/libexec/smithcalc/smithcalc-window" --version) ||
  { echo "smithcalc-window --version failed"; status=1; }
[ "$window" = "$version" ] || { echo "smithcalc-window --version printed '$window'"; status=1; }
# smithcalc finds the window program where the package puts it: without a
# display the window itself reports that, not a missing program.
started=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/smithcalc" 2>&1 </dev/null) && status=1
case $started in
  "Illegal function call"*"cannot start the window program"*)
    echo "smithcalc does not find its window program: $started"; status=1 ;;
  "Illegal function call"*) ;;
  *) echo "smithcalc without a display printed '$started'"; status=1 ;;
esac
file "$work/root/usr/share/icons/hicolor/48x48/apps/smithcalc.png" | grep -q 'PNG image data, 48 x 48' ||
  { echo "the 48x48 icon is not a 48 by 48 PNG"; status=1; }
# The manual page is compressed as Debian wants it: gzip at its best, with
# neither the file's name nor a time stamp in the header.
man_page="$work/root/usr/share/man/man1/smithcalc.1.gz"
[ -e "$work/root/usr/share/man/man1/smithcalc.1" ] && { echo "the manual page is installed uncompressed"; status=1; }
header=$(file -b "$man_page")
case $header in
  *"gzip compressed data"*"was "* | *"gzip compressed data"*"last modified"*)
    echo "the manual page's gzip header carries a name or a time: $header"; status=1 ;;
  *"gzip compressed data, max compression"*) ;;
  *) echo "the manual page is not compressed with gzip -9: $header"; status=1 ;;
esac
gzip -dc "$man_page" | head -n 1 | grep -q '^\.TH SMITHCALC 1 ' ||
  { echo "the compressed manual page is not smithcalc(1)"; status=1; }
# The README's, the guide's and the manual page's commands work for a
# user of the package as they do from a clone.
sh "$(dirname "$0")/../docs/commands_test.sh" --installed "$work/root" "$work/commands" || {
  skipped=$?
  [ "$skipped" -eq 77 ] || status=1
}
desktop="$work/root/usr/share/applications/smithcalc.desktop"
grep -qx 'Exec=smithcalc' "$desktop" || { echo "the desktop entry does not start smithcalc"; status=1; }
desktop-file-validate "$desktop" || { echo "the desktop entry is not valid"; status=1; }
exit $status
