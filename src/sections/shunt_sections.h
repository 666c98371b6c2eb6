// Elements across the load.
#pragma once

namespace smith {

void add_shunt_capacitor();
void add_shunt_inductor();
void add_shunt_tuned_series();
void add_shunt_tuned_parallel();
void add_shunt_resistor();

}  // namespace smith
