// The design as a picture: SWR against frequency across the band of
// interest, before and after the design, with SWR 1.5 and 2 drawn as lines
// and where the curve after the design crosses them marked with the
// frequency, the table's frequencies marked and labelled on that curve;
// where the measured sweep reaches beyond the band, the whole of it as a
// thin strip under the plot. The same points' path on a Smith chart beside
// it, the table's frequencies labelled there too, and the source and the
// parts list as its caption. Under the lossy model with a feed line on a
// real cable, its SWR at the antenna's end and at the transmitter's.
// Plain SVG, drawn at the picture's resolution: a column of the plot holds
// at most the lowest and the highest SWR of its frequencies, so a sweep of
// any length makes a picture of a few tens of kilobytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/design/design_sweep.h"
#include "host/design/touchstone_writer.h"
#include "host/network/analysis_settings.h"
#include "host/network/reflection.h"

namespace host {

// Where an SWR plot lies in the picture, in its pixels: frequency grows
// linearly from `left` (first_mhz) to `left + width` (last_mhz), SWR from 1
// at `top + height` to top_swr at `top`. The picture states the same in the
// data-area, data-mhz and data-swr attributes of the group with id "swr"
// (the band) and "sweep" (the strip of the whole sweep, where drawn).
struct SwrAxes {
  double left = 70, top = 40, width = 560, height = 320;
  double first_mhz = 0, last_mhz = 1;
  double top_swr = 3;
};

// The band of interest: `band` where given (of some width), else the
// table's span with a tenth of it on each side, within the measured sweep;
// the whole sweep where the table has a single frequency.
struct PlotSpan {
  double first_mhz = 0, last_mhz = 1;
};
PlotSpan plot_span(const DesignSweep& sweep, const std::optional<Band>& band);

OutputText plot_svg(const DesignSweep& sweep, const std::vector<std::string>& description,
                    double normalising_ohm, const std::optional<Band>& band = {});

}  // namespace host
