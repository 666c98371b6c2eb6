// Menu choice C: frequencies and load impedances, or the demonstration set.
#pragma once

namespace smith {

struct DemoPoint {
  float freq_mhz;
  float r_ohm;
  float x_ohm;
};

// A 10 metre long vertical measured at 15 frequencies.
extern const DemoPoint demo_points[15];

void enter_loads();

}  // namespace smith
