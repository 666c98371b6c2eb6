// What the calculator tells its host about the design it builds: the loads
// entered, each section it computed with the values it stored, whether the
// result was kept, the impedance the chart is normalised to, and the chart
// it draws. Nothing the calculator shows, prints or computes depends on
// these notes.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One point of the load entry, as stored: MHz and ohm.
struct LoadPoint {
  float freq_mhz = 0;
  float r_ohm = 0;
  float x_ohm = 0;
  friend bool operator==(const LoadPoint&, const LoadPoint&) = default;
};

// The thirteen sections, numbered as the section menu numbers them.
enum class SectionKind : std::uint8_t {
  series_c = 1,
  series_l,
  series_tuned_series,    // L and C in series, in series with the load
  series_tuned_parallel,  // L and C in parallel, in series with the load
  series_line,
  shunt_c,
  shunt_l,
  shunt_tuned_series,    // L and C in series, across the load
  shunt_tuned_parallel,  // L and C in parallel, across the load
  shunt_stub,
  transformer,
  series_r,
  shunt_r,
};

// A section and the values it computed with, as the calculator stored them.
// Only the values the section uses mean anything.
struct SectionNote {
  SectionKind kind = SectionKind::series_c;
  float c_pf = 0;
  float l_uh = 0;
  float r_ohm = 0;
  float line_z0_ohm = 0;
  float line_vf = 0;
  float line_len_cm = 0;
  bool shorted_stub = false;  // else open
  float transform_ratio = 1;  // what R and X are multiplied by (step down: 1 / the typed ratio)
  friend bool operator==(const SectionNote&, const SectionNote&) = default;
};

// The Smith chart as drawn: the points marked, in order (the first in
// blue), each with the impedance it is drawn at, and the VSWR of its
// circle.
struct ChartNote {
  std::vector<LoadPoint> points;
  float vswr = 3;
  friend bool operator==(const ChartNote&, const ChartNote&) = default;
};

}  // namespace platform
