// Elements in series with the load.
#pragma once

namespace smith {

void add_series_capacitor();
void add_series_inductor();
void add_series_tuned_series();
void add_series_tuned_parallel();
void add_series_resistor();

}  // namespace smith
