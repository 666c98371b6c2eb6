// The reactances of the lumped elements at a point's frequency, with the
// component values entered last. With f in MHz, L in uH and C in pF,
// f * 2 * pi * L is the inductor's reactance and 1000000 / (f * C * pi * 2)
// the size of the capacitor's, in ohm. Each is a float, rounded when stored,
// worked out in double from the stored floats.
#pragma once

#include "state/program_state.h"

namespace smith {

// x_l, of last_l_uh.
inline float inductor_reactance(float f) {
  return static_cast<float>(double(f) * 2 * state.pi_value * state.last_l_uh);
}

// x_c, the size of last_c_pf's (negative reactance); infinite for C or f of 0.
inline float capacitor_reactance(float f) {
  return static_cast<float>(1000000 / (double(f) * state.last_c_pf * state.pi_value * 2));
}

// x_p, of last_l_uh and last_c_pf in parallel: x_l / lc_factor, where
// lc_factor = 1 - (2 pi f)^2 L C; infinite at exact resonance.
inline float parallel_lc_reactance(float f) {
  const float x_l = inductor_reactance(f);
  const double w = double(f) * 2 * state.pi_value;
  const float lc_factor =
      static_cast<float>(1 - w * w * state.last_l_uh * state.last_c_pf * 0.000001);
  return static_cast<float>(double(x_l) / lc_factor);
}

}  // namespace smith
