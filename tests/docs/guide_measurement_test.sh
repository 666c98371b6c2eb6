#!/bin/sh
# docs/measurements/dipole-40m.s1p is what scripts/make-dipole-measurement.sh
# makes of the model scripts/dipole-40m.nec.
#   guide_measurement_test.sh SOURCE_DIR OUT
set -eu
sh "$1/scripts/make-dipole-measurement.sh" "$2"
if ! cmp -s "$2" "$1/docs/measurements/dipole-40m.s1p"; then
  echo "the model no longer gives docs/measurements/dipole-40m.s1p:"
  diff "$1/docs/measurements/dipole-40m.s1p" "$2" | head -20
  exit 1
fi
echo "dipole-40m.s1p is the model's sweep"
