/*
 * Builds SVG markup by appending to one growing string. Lines and text elements go through a
 * single pattern filler, which writes coordinates to a tenth of a pixel. Label placement remembers
 * the boxes already taken, so the order of calls decides which label gets the place it asked for.
 */
#include "host/design/plot_parts.h"

#include <algorithm>
#include <cstdio>

#include "host/text/utf8.h"

namespace host::plot {

// `pieces` must hold an entry for each '@', as the count is not checked here. Inserted text is not
// searched again, so an '@' inside a piece stays as it is.
void put(std::string& svg, std::string_view pattern, std::initializer_list<Piece> pieces) {
  const Piece* piece = pieces.begin();
  for (std::size_t at = pattern.find('@'); at != std::string_view::npos; at = pattern.find('@')) {
    svg += pattern.substr(0, at);
    pattern.remove_prefix(at + 1);
    if (piece->is_number) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", piece->number);
      svg += text;
    } else {
      svg += piece->text;
    }
    ++piece;
  }
  svg += pattern;
}

std::string xml_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const auto code_point = next_utf8(text, i);
    // DELIBERATE: what XML does not take, the non-characters (U+FFFE, U+FFFF, U+FDD0
    // to U+FDEF and the last two of every plane), as control characters.
    if (!code_point || (*code_point < 0x20 && *code_point != '\t' && *code_point != '\n') ||
        (*code_point & 0xFFFE) == 0xFFFE || (*code_point >= 0xFDD0 && *code_point <= 0xFDEF)) {
      out += '?';
      // Resumes exactly one byte after the bad start, wherever the decoder left `i`, so the loop
      // keeps advancing.
      if (!code_point) i = start + 1;
      continue;
    }
    const std::string_view one = text.substr(start, i - start);
    if (one == "&")
      out += "&amp;";
    else if (one == "<")
      out += "&lt;";
    else if (one == ">")
      out += "&gt;";
    else
      out += one;
  }
  return out;
}

void line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view style) {
  put(svg, "<line x1=\"@\" y1=\"@\" x2=\"@\" y2=\"@\" @/>\n", {x1, y1, x2, y2, style});
}

void Labels::place(std::string& svg, Point at, Point step, std::string_view anchor,
                   std::string_view words) {
  const double width = Labels::width(words), height = 11;
  // The box's left edge moves back as the anchor moves the text: "7.1" is 18.6 wide, so centred it
  // starts 9.3 left of x.
  const double shift = anchor == "middle" ? width / 2 : anchor == "end" ? width : 0;
  const auto box_at = [&](int k) {
    const double x = at.x + k * step.x - shift, y = at.y + k * step.y;
    return Box{x, y - height + 2, x + width, y + 2};
  };
  const auto clear = [&](const Box& b) {
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const Box& o) {
      return b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom;
    });
  };
  int k = 0;
  while (k < 6 && !clear(box_at(k))) ++k;
  if (k == 6) k = 0;
  boxes_.push_back(box_at(k));
  text_at(svg, at.x + k * step.x, at.y + k * step.y, anchor, words);
}

void text_at(std::string& svg, double x, double y, std::string_view anchor,
             std::string_view words) {
  // The escaped text is a temporary that its Piece only views; it lasts until put returns.
  put(svg, "<text x=\"@\" y=\"@\" text-anchor=\"@\">@</text>\n", {x, y, anchor, xml_text(words)});
}

}  // namespace host::plot
