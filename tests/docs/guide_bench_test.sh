#!/bin/sh
# The guide's ngspice bench (the bench.cir it has the reader type) runs
# without ngspice's "singular matrix" for networks of every kind of end,
# not only the guide's own: a series capacitor at tx leaves tx no DC path
# but the bench's own.
#   guide_bench_test.sh GUIDE SMITHCALC MEASUREMENT WORK_DIR
set -eu
guide=$1 smithcalc=$2 measurement=$3 work=$4
command -v ngspice >/dev/null || { echo "no ngspice: make test installs it"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$measurement" antenna.s1p
awk '/<!-- typed bench.cir -->/ { found = 1; next }
     found && /^```$/ { if (inside) exit; inside = 1; next }
     inside' "$guide" > bench.cir
grep -q '^.include match.cir$' bench.cir || { echo "no bench.cir in the guide"; exit 1; }
status=0
# The guide's shunt C and series L; a series C at tx; a shunt L after it;
# a series line; an open stub; a transformer.
for keys in 'A\nDF158\nADB.894\nA' 'A\nDA100\nA' 'A\nDA100\nADG1\nA' 'A\nDE50\n.66\n100\nA' \
  'A\nDJ50\n.66\n100\nO\nA' 'A\nDKU\n4\nA'; do
  printf "$keys" > keys
  "$smithcalc" --headless --load antenna.s1p --keys keys --netlist match.cir >/dev/null 2>&1 ||
    [ $? -eq 3 ]
  ngspice -b bench.cir > out.txt 2>&1 || true
  if grep -qi 'singular\|gmin stepping failed\|error' out.txt || ! grep -q '^real(v(tx))' out.txt
  then
    echo "the bench on the network of keys '$keys':"
    grep -v '^\*' match.cir
    cat out.txt
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "the guide's bench runs on every network tried"
exit $status
