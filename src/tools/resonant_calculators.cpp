#include "tools/resonant_calculators.h"

namespace smith {

// Not built yet: returns to the menu.
void resonant_inductor() {}
void resonant_capacitor() {}

}  // namespace smith
