#!/bin/sh
# The guide's measured antenna: the NEC-2 model scripts/dipole-40m.nec run
# through nec2c (Debian's nec2c), its feed-point impedance at every frequency
# written as a NanoVNA writes a one-port sweep (S11, real and imaginary, Hz,
# against 50 ohm). The file it writes is docs/measurements/dipole-40m.s1p.
#   make-dipole-measurement.sh OUT.s1p
set -eu
out=$1
deck=$(dirname "$0")/dipole-40m.nec
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nec2c -i "$deck" -o "$work/dipole.out" >/dev/null
awk '
  BEGIN {
    print "! 40 m dipole, 20.1 m of 2 mm copper wire, 10 m above average ground"
    print "! (5 mS/m, relative permittivity 13), fed at its centre: the feed-point"
    print "! S11 of the NEC-2 model scripts/dipole-40m.nec, computed with nec2c by"
    print "! scripts/make-dipole-measurement.sh, as a NanoVNA calibrated at the feed"
    print "! point would measure it. 101 points, 6.9 to 7.4 MHz."
    print "# Hz S RI R 50"
  }
  /FREQUENCY :/ { mhz = $3 }
  /ANTENNA INPUT PARAMETERS/ {
    getline; getline; getline
    r = $7 + 0; x = $8 + 0
    # S11 = (Z - 50) / (Z + 50)
    d = (r + 50) * (r + 50) + x * x
    printf "%d %.9f %.9f\n", mhz * 1e6 + 0.5, ((r * r - 2500) + x * x) / d, 100 * x / d
    n++
  }
  END { if (n != 101) { print "expected 101 frequencies, found " n > "/dev/stderr"; exit 1 } }
' "$work/dipole.out" >"$work/dipole.s1p"
mv "$work/dipole.s1p" "$out"
