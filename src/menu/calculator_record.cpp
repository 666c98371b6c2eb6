/*
 * Copies the calculator's globals into one value and back; the colour alone goes through a getter
 * and setter.
 */
#include "menu/calculator_record.h"

#include "services/text_screen.h"

namespace smith {

CalculatorRecord save_record() { return {state, chart, pixel, last_point, current_colour()}; }

void restore_record(const CalculatorRecord& record) {
  state = record.state;
  chart = record.chart;
  pixel = record.pixel;
  last_point = record.last_point;
  set_colour(record.colour);
}

}  // namespace smith
