// Menu choices I and J: the inductor or capacitor of a given reactance.
#pragma once

namespace smith {

void resonant_inductor();
void resonant_capacitor();

}  // namespace smith
