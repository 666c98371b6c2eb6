// The readout as JSON, for --report, {Save} and the page: fields named for
// what they hold, in SI units (hertz, ohm, watts, volts, amperes, dB), a
// figure that is not finite as null.
#pragma once

#include <string>

#include "host/design/design_outputs.h"
#include "host/readout/readout.h"

namespace host {

std::string readout_json(const Readout& readout);

// The report the design's outputs write (--report, {Save}): the readout's
// JSON with these settings, empty before there are loads.
ReadoutText report_maker(AnalysisSettings settings);

}  // namespace host
