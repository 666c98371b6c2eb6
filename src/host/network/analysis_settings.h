// What the hosts hand the readout and the match finder: the band of
// interest, the power into the network and the losses of real parts, as
// the command line gives them (--band, --power, --coil-q, --cap-q,
// --cable, --lossy).
#pragma once

#include <optional>

#include "host/network/lossy_model.h"

namespace host {

struct Band {
  double low_mhz = 0;
  double high_mhz = 0;  // the same as low_mhz for a single frequency
};

struct AnalysisSettings {
  std::optional<Band> band;  // none: the table's span
  double power_w = 100;
  PartLosses losses;
  bool lossy = false;  // the design's files follow the lossy model too
};

}  // namespace host
