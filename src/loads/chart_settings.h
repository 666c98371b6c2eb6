// Menu choices A and B: the chart's normalising impedance and VSWR circle.
#pragma once

namespace smith {

void enter_chart_z0();
void enter_vswr_circle();

}  // namespace smith
