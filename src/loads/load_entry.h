// Menu choice C: frequencies and load impedances, or the demonstration set.
#pragma once

namespace smith {

void enter_loads();

}  // namespace smith
