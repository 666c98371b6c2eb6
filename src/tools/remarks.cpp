#include "tools/remarks.h"

namespace smith {

// Not built yet: returns to the menu.
void show_remarks() {}

}  // namespace smith
