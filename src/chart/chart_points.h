// The impedance points and the VSWR circle on the chart.
#pragma once

namespace smith {

void map_point(int i);
void mark_point();
void plot_impedances();
void join_points();
void draw_vswr_circle();

}  // namespace smith
