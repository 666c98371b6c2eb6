// Elements across the load.
#pragma once

namespace smith {

void add_shunt_capacitor();
void add_shunt_inductor();
void add_shunt_tuned_series();
void add_shunt_tuned_parallel();
void add_shunt_resistor();

// A load r + jx with a reactance x_s across it (ohm); the pair's resistance
// and reactance go to out_r and out_x.
void shunt_combine(float r, float x, float x_s, float& out_r, float& out_x);

}  // namespace smith
