// Menu choice H: two pages of remarks.
#pragma once

namespace smith {

void show_remarks();

}  // namespace smith
