#include "chart/chart_frame.h"

namespace smith {

// Not built yet: returns to the menu.
void draw_chart() {}

}  // namespace smith
