// The design written out as a Touchstone 1.1 one-port file: the impedance
// the design gives the loads at every frequency of the sweep, for
// scikit-rf, a simulator, or a later --load, which reads it back to the
// same impedances at the same frequencies.
#pragma once

#include <string>
#include <vector>

#include "host/design/design_sweep.h"
#include "host/design/touchstone_writer.h"

namespace host {

// "# MHz S RI R 50" data after the comment lines of `description`. A point
// whose reflection coefficient against 50 ohm is not finite, or so near 1
// that its impedance does not come back from it within a 64th of float
// precision (R of 1e20, 1e12 + j1e12 ohm: above some 1e9 ohm), is left
// out; with none left, or two typed points of one frequency, there is
// nothing to write.
OutputText design_touchstone(const DesignSweep& sweep, const std::vector<std::string>& description);
// The same made into `sink` as it goes, a row a point.
Made design_touchstone(TextSink& sink, const DesignSweep& sweep,
                       const std::vector<std::string>& description);

}  // namespace host
