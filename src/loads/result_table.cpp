#include "loads/result_table.h"

namespace smith {

// Not built yet: returns to the menu.
void review_results() {}

}  // namespace smith
