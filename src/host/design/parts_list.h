// The parts of a design in words, each value in full (the float the
// calculator stored, in its shortest text) with its unit: what the design
// file, the two-port, the netlist and the plot say was built.
#pragma once

#include <string>

#include "platform/design_notes.h"

namespace host {

// "series L 0.668 uH", "shunt C 253.7 pF", "line 106 cm, 50 ohm, velocity
// factor 0.66", "open stub 50 cm, 75 ohm, velocity factor 0.66",
// "transformer 6:1 down".
std::string part_words(const platform::SectionNote& section);

}  // namespace host
