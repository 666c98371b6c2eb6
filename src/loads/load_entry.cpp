#include "loads/load_entry.h"

namespace smith {

// Not built yet: returns to the menu.
void enter_loads() {}

}  // namespace smith
