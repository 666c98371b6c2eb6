// The matching network as a SPICE subcircuit for ngspice and its kin:
// `.subckt match tx ant`, node tx facing the transmitter, ant the load, 0
// the ground. R, L and C elements, lossless lines and stubs as T elements
// with their delay, the transformer as an ideal one of controlled sources.
#pragma once

#include <string>
#include <vector>

#include "host/design/touchstone_writer.h"
#include "platform/design_notes.h"

namespace host {

// Element values are those the calculator computes with: L and C scaled by
// its pi over the true one, delays from its 300 m/us, 39.37 inches to the
// metre and pi. Nothing is written for a part no circuit holds (a C of 0
// in series, a short across the network, a transformer of ratio 0, a line
// whose delay or impedance is 0 or below).
OutputText spice_netlist(const std::vector<platform::SectionNote>& load_first,
                         const std::vector<std::string>& description);

}  // namespace host
