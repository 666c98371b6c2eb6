#!/bin/sh
# docs/measurements/dipole-40m.s1p is what scripts/make-dipole-measurement.sh
# makes of the model scripts/dipole-40m.nec, and the held loads
# docs/measurements/*-held.s1p what scripts/make-held-loads.sh writes.
#   guide_measurement_test.sh SOURCE_DIR OUT
set -eu
status=0
sh "$1/scripts/make-dipole-measurement.sh" "$2"
if ! cmp -s "$2" "$1/docs/measurements/dipole-40m.s1p"; then
  echo "the model no longer gives docs/measurements/dipole-40m.s1p:"
  diff "$1/docs/measurements/dipole-40m.s1p" "$2" | head -20
  status=1
fi
held=$2.held
rm -rf "$held"
mkdir -p "$held"
sh "$1/scripts/make-held-loads.sh" "$held"
for made in "$held"/*.s1p; do
  name=$(basename "$made")
  if ! cmp -s "$made" "$1/docs/measurements/$name"; then
    echo "scripts/make-held-loads.sh no longer writes docs/measurements/$name:"
    diff "$1/docs/measurements/$name" "$made" | head -20
    status=1
  fi
done
committed=$(cd "$1/docs/measurements" && ls -- *-held.s1p)
[ "$committed" = "$(cd "$held" && ls -- *-held.s1p)" ] ||
  { echo "docs/measurements holds held loads the script does not make"; status=1; }
[ "$status" -eq 0 ] && echo "dipole-40m.s1p is the model's sweep, the held loads the script's"
exit $status
