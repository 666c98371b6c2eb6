#!/bin/sh
# The loads of the guide's chapter "Band edges", held at the same impedance
# across a sweep, so that the plot of a design shows what the network alone
# does: each written as a NanoVNA writes a one-port sweep (S11, real and
# imaginary, Hz, against 50 ohm), 101 frequencies. The files it writes are
# docs/measurements/*-held.s1p.
#   make-held-loads.sh DIR
set -eu
dir=$1
# name, what it is, R, X, first and last frequency in MHz
held() {
  awk -v what="$2" -v r="$3" -v x="$4" -v first="$5" -v last="$6" '
    BEGIN {
      printf "! %s, %g %s j%g ohm at every frequency from %g to %g MHz:\n", what, r,
        x < 0 ? "-" : "+", x < 0 ? -x : x, first, last
      print "! the same load across the sweep, so that a design shows what its network"
      print "! alone does. Made by scripts/make-held-loads.sh for the guide. 101 points."
      print "# Hz S RI R 50"
      # S11 = (Z - 50) / (Z + 50)
      d = (r + 50) * (r + 50) + x * x
      for (k = 0; k <= 100; k++)
        printf "%d %.9f %.9f\n", (first + (last - first) * k / 100) * 1e6 + 0.5,
          ((r * r - 2500) + x * x) / d, 100 * x / d
    }' >"$dir/$1.tmp"
  mv "$dir/$1.tmp" "$dir/$1"
}
held whip-held.s1p "the guide's mobile whip" 12 0 12 17
held wire-held.s1p "the guide's end-fed wire" 300 -200 6 8.5
held yagi-held.s1p "the guide's beam" 25 -15 26 31
