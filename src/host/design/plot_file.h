// The design as a picture: SWR against frequency across the sweep, before
// and after the design, with the table's frequencies marked and SWR 1.5
// and 2 drawn as lines, the same sweep's path on a Smith chart beside it,
// and the source and the parts list as its caption. Plain SVG, drawn at
// the picture's resolution: a column of the plot holds at most the lowest
// and the highest SWR of its frequencies, so a sweep of any length makes a
// picture of a few tens of kilobytes.
#pragma once

#include <string>
#include <vector>

#include "host/design/design_sweep.h"
#include "host/design/touchstone_writer.h"
#include "host/network/reflection.h"

namespace host {

// Where the SWR plot lies in the picture, in its pixels: frequency grows
// linearly from `left` (first_mhz) to `left + width` (last_mhz), SWR from 1
// at `top + height` to top_swr at `top`. The picture states the same in the
// data-area, data-mhz and data-swr attributes of the group with id "swr".
struct SwrAxes {
  double left = 70, top = 40, width = 560, height = 320;
  double first_mhz = 0, last_mhz = 1;
  double top_swr = 3;
};

OutputText plot_svg(const DesignSweep& sweep, const std::vector<std::string>& description,
                    double normalising_ohm);

}  // namespace host
