// The impedance points and the VSWR circle on the chart.
#pragma once

namespace smith {

void map_point(int i);  // point i's screen position to h_pos, v_pos
void mark_point();      // a cross about h_pos, v_pos
void plot_impedances();
void join_points();
void draw_vswr_circle();

}  // namespace smith
