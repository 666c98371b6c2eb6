// A series transmission line and an open or shorted stub.
#pragma once

namespace smith {

void add_series_line();
void add_shunt_stub();

// Electrical length in degrees of len_in inches of line at f MHz:
// 360 * (len_in / 39.37) * f / (300 * line_vf), in the series line's order.
float electrical_length(float f, float line_vf, float len_in);

}  // namespace smith
