// What the plot's panels share: the colours of the sweep before and after
// the design, and the SVG texts of a number, a line and a label.
#pragma once

#include <complex>
#include <string>
#include <string_view>

#include "host/files/design_sweep.h"

namespace host::plot {

inline constexpr const char* before_colour = "#8c8c8c";
inline constexpr const char* after_colour = "#0050c8";

// A coordinate, to a tenth of a pixel.
std::string num(double value);
// Text for an SVG element: markup escaped, bytes that are not UTF-8 as '?'.
std::string xml_text(std::string_view text);
std::string line(double x1, double y1, double x2, double y2, const std::string& style);
std::string text_at(double x, double y, const std::string& anchor, const std::string& words);

// The Smith chart beside the SWR plot: the sweep's path against z0 before
// and after the design, a dot at each end of each.
std::string chart_panel(const DesignSweep& sweep, double z0);

}  // namespace host::plot
