// The chart's working values, shared by the frame, the points and the VSWR
// circle and kept between charts like all program state. Positions are
// screen fractions: x of the width, y (growing downwards) of the height.
#pragma once

#include "state/program_state.h"

namespace smith {

struct ChartValues {
  float chart_diameter = 0;   // outer circle, share of the screen height
  float circle_diameter = 0;  // circle that trace_circle draws next
  float x_offset = 0;         // its centre relative to the chart centre
  float y_offset = 0;
  float start_angle = 0;  // radians; 1.5 pi is a circle's leftmost point
  float end_angle = 0;
  float angle_step = 0;  // between two dots
  // Per point, filled by map_point: 1 / |Z + Z0|^2 and the reflection
  // coefficient's real and imaginary parts times chart_diameter.
  float chart_den[point_slots] = {};
  float chart_u[point_slots] = {};
  float chart_v[point_slots] = {};
  float mark_half_size = 0.015f;  // half a cross arm, share of the height
};

extern ChartValues chart;

}  // namespace smith
