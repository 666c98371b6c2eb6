// What the plot's panels share: the colours of the sweep before and after
// the design, and the SVG texts of numbers, lines and labels, each put at
// the end of the picture's text.
#pragma once

#include <complex>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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
// Text for an SVG element: markup escaped; bytes that are not UTF-8, and
// characters XML does not take, as '?'.
std::string xml_text(std::string_view text);
void line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view style);
void text_at(std::string& svg, double x, double y, std::string_view anchor, std::string_view words);

// Labels that keep clear of each other: each is put at the first of a few
// places, `step` apart from where it is asked for, where it overlaps no
// label put before (at the place asked for where none is clear).
class Labels {
 public:
  struct Point {
    double x, y;
  };
  void place(std::string& svg, Point at, Point step, std::string_view anchor,
             std::string_view words);
  // About how wide a label of `words` is: 11 pixels high, a digit or a
  // point some 6 wide.
  static double width(std::string_view words) { return 6.2 * static_cast<double>(words.size()); }

 private:
  struct Box {
    double left, top, right, bottom;
  };
  std::vector<Box> boxes_;
};

// The Smith chart beside the SWR plot: the path against z0 of the sweep's
// points `from` to `to` before and after the design, a dot at each end of
// each, and the table's frequencies labelled on the one after; with
// `faint_rest`, the whole sweep's paths faintly under them.
void chart_panel(std::string& svg, const DesignSweep& sweep, double z0, std::size_t from,
                 std::size_t to, bool faint_rest);

}  // namespace host::plot
