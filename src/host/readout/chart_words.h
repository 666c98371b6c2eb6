// The Smith chart in words, for those who cannot see it: how many points
// it marks, how many of them its VSWR circle holds, and the readout's
// figures of the nearest and the farthest point and of the band. The
// page reads it out with the chart; nothing of the picture is changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/readout/readout.h"
#include "platform/design_notes.h"

namespace host {

// One sentence a line. `readout`: the design's, none before the loads.
std::vector<std::string> chart_words(const platform::ChartNote& chart, double normalising_ohm,
                                     const std::optional<Readout>& readout);

}  // namespace host
