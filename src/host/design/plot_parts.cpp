#include "host/design/plot_parts.h"

#include <cstdio>

#include "host/text/utf8.h"

namespace host::plot {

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
    if (!next_utf8(text, i)) {
      out += '?';
      ++i;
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

void text_at(std::string& svg, double x, double y, std::string_view anchor,
             std::string_view words) {
  put(svg, "<text x=\"@\" y=\"@\" text-anchor=\"@\">@</text>\n", {x, y, anchor, xml_text(words)});
}

}  // namespace host::plot
