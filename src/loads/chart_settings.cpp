#include "loads/chart_settings.h"

namespace smith {

// Not built yet: returns to the menu.
void enter_chart_z0() {}
void enter_vswr_circle() {}

}  // namespace smith
