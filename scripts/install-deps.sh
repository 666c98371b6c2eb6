#!/bin/sh
# Installs the Debian packages that building and testing smithcalc need,
# skipping those already there. Run as root, or with sudo available.
set -eu

packages="
  g++ cmake ninja-build make pkg-config
  libsdl2-dev libpng-dev zlib1g-dev console-setup-linux
  libgtest-dev libgmock-dev
  xvfb xdotool x11-apps imagemagick libx11-dev
  ngspice python3-scikit-rf python3-scipy nec2c
  clang-format groff-base dpkg-dev file desktop-file-utils
  clang clang-tidy libclang-rt-14-dev libc++-dev libc++abi-dev googletest valgrind libbenchmark-dev hyperfine time strace
"
# `install-deps.sh web` adds the browser page's compiler, its optimiser and
# minifier, and the browser and Node.js that test it; `make run` does
# without them.
# Chromium's sandbox helper is only recommended, so it is named: without it
# a user other than root gets no browser where user namespaces are barred
# (containers, chroots).
if [ "${1:-}" = web ]; then
  packages="$packages emscripten binaryen node-terser chromium chromium-sandbox nodejs"
fi

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "smithcalc needs these Debian packages; as root, run:" >&2
  echo "  apt-get update && apt-get install -y$missing" >&2
  exit 1
fi
echo "Installing:$missing"
$run apt-get update -qq
DEBIAN_FRONTEND=noninteractive $run apt-get install -y -qq --no-install-recommends $missing
