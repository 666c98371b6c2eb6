#include "sections/section_menu.h"

namespace smith {

// Not built yet: returns to the menu.
void match_impedances() {}

}  // namespace smith
