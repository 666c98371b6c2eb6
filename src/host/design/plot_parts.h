// What the plot's panels share: the colours of the sweep before and after
// the design, and the SVG texts of numbers, lines and labels, each put at
// the end of the picture's text.
#pragma once

#include <complex>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/design/design_sweep.h"

namespace host::plot {

inline constexpr const char* before_colour = "#8c8c8c";
inline constexpr const char* after_colour = "#0050c8";

// What takes the place of an '@' of a pattern: a text as it stands, or a
// coordinate, to a tenth of a pixel.
struct Piece {
  Piece(const char* words) : text(words) {}
  Piece(const std::string& words) : text(words) {}
  Piece(std::string_view words) : text(words) {}
  Piece(double coordinate) : number(coordinate), is_number(true) {}
  std::string_view text;
  double number = 0;
  bool is_number = false;
};

// `pattern` with its '@'s replaced by `pieces`, in their order, appended to
// `svg`: one call instead of a chain of `+`, whose temporary strings (and
// the code to make and free each) were most of the plot.
void put(std::string& svg, std::string_view pattern, std::initializer_list<Piece> pieces);
// Text for an SVG element: markup escaped, bytes that are not UTF-8 as '?'.
std::string xml_text(std::string_view text);
void line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view style);
void text_at(std::string& svg, double x, double y, std::string_view anchor, std::string_view words);

// The Smith chart beside the SWR plot: the sweep's path against z0 before
// and after the design, a dot at each end of each.
void chart_panel(std::string& svg, const DesignSweep& sweep, double z0);

}  // namespace host::plot
