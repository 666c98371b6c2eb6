// What the plot's panels share: the colours of the sweep before and after
// the design, and the SVG texts of numbers, lines and labels, each put at
// the end of the picture's text.
#pragma once

#include <complex>
#include <string>
#include <string_view>

#include "host/files/design_sweep.h"
#include "host/files/text_pieces.h"

namespace host::plot {

inline constexpr const char* before_colour = "#8c8c8c";
inline constexpr const char* after_colour = "#0050c8";

// `pattern` as put (text_pieces.h) writes it, coordinates to a tenth of a
// pixel.
inline void put_svg(std::string& svg, std::string_view pattern,
                    std::initializer_list<Piece> pieces) {
  put(svg, pattern, pieces, RealForm::tenths);
}

// Text for an SVG element: markup escaped, bytes that are not UTF-8 as '?'.
std::string xml_text(std::string_view text);
void line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view style);
void text_at(std::string& svg, double x, double y, std::string_view anchor, std::string_view words);

// The Smith chart beside the SWR plot: the sweep's path against z0 before
// and after the design, a dot at each end of each.
void chart_panel(std::string& svg, const DesignSweep& sweep, double z0);

}  // namespace host::plot
