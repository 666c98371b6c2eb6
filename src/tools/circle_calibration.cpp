#include "tools/circle_calibration.h"

namespace smith {

// Not built yet: returns to the menu.
void calibrate_circle() {}

}  // namespace smith
