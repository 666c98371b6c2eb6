// The calculator's whole state as one record: the program state, the chart's
// working values, the graphics positions and the colour of text and drawing.
// With the screen, which is the platform's, it is the whole program at the
// wait of a menu, where no operation holds anything of its own.
#pragma once

#include "chart/chart_values.h"
#include "services/graphics.h"
#include "state/program_state.h"

namespace smith {

struct CalculatorRecord {
  ProgramState state;
  ChartValues chart;
  PixelPosition pixel;
  PixelPosition last_point;
  int colour = 7;
};

CalculatorRecord save_record();
void restore_record(const CalculatorRecord& record);

}  // namespace smith
