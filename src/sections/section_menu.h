// Menu choice D: choose and add one matching section.
#pragma once

namespace smith {

void match_impedances();
void section_menu();
void stop_adding();

}  // namespace smith
