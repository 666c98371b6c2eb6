// The design across its frequencies: with a measurement behind the loads,
// every frequency the file holds; with typed loads, the table's own, in
// increasing order. At each, the load and the impedance the design gives
// it, from the design model; under the lossy model with a real cable, the
// impedance at each end of the feed line too.
#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

#include "host/base/design_record.h"
#include "host/network/lossy_model.h"

namespace host {

// The series line nearest the transmitter, on a lossy cable: the
// impedance at its antenna's end and at its transmitter's end, at each
// frequency of the sweep, and its own impedance, which its SWR is read
// against.
struct FeedLineSweep {
  std::size_t section = 0;  // load first
  double z0_ohm = 50;
  std::vector<std::complex<double>> antenna_end_ohm, transmitter_end_ohm;
};

struct DesignSweep {
  bool measured = false;  // the frequencies of a measurement, else the typed ones
  std::vector<double> freq_mhz;
  std::vector<std::complex<double>> load_ohm;
  // Not finite where the design has no finite impedance.
  std::vector<std::complex<double>> matched_ohm;
  // Typed loads: the table's number of each point (1 up); empty for a
  // measurement.
  std::vector<int> point;
  // The table's frequencies, as the calculator holds them, in its order,
  // and the impedance the design gives each of its loads.
  std::vector<float> table_mhz;
  std::vector<std::complex<double>> table_matched_ohm;
  std::optional<FeedLineSweep> feed_line;
};

// With `lossy`, the matched impedances follow the lossy model.
DesignSweep design_sweep(const DesignRecord& design, const PartLosses* lossy = nullptr);

}  // namespace host
