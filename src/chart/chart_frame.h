// Menu choice F: the Smith chart's outer circle and grid, with the points
// and the VSWR circle drawn into the same picture.
#pragma once

namespace smith {

void draw_chart();
void trace_circle();  // dots of the circle set up in `chart`, pen option_reg
void draw_unit_circle();
void draw_axis();
void draw_reactance_arcs();

}  // namespace smith
