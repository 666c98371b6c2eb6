// The design across its frequencies: with a measurement behind the loads,
// every frequency the file holds; with typed loads, the table's own, in
// increasing order. At each, the load and the impedance the design gives
// it, from the design model.
#pragma once

#include <complex>
#include <vector>

#include "host/base/design_record.h"
#include "host/network/lossy_model.h"

namespace host {

struct DesignSweep {
  bool measured = false;  // the frequencies of a measurement, else the typed ones
  std::vector<double> freq_mhz;
  std::vector<std::complex<double>> load_ohm;
  // Not finite where the design has no finite impedance.
  std::vector<std::complex<double>> matched_ohm;
  // Typed loads: the table's number of each point (1 up); empty for a
  // measurement.
  std::vector<int> point;
  // The table's frequencies, as the calculator holds them, in its order.
  std::vector<float> table_mhz;
};

// With `lossy`, the matched impedances follow the lossy model.
DesignSweep design_sweep(const DesignRecord& design, const PartLosses* lossy = nullptr);

}  // namespace host
