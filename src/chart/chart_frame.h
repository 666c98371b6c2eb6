// Menu choice F: the Smith chart's outer circle and grid.
#pragma once

namespace smith {

void draw_chart();
void trace_circle();
void draw_unit_circle();
void draw_axis();
void draw_reactance_arcs();

}  // namespace smith
