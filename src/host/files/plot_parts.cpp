/*
 * Appends single SVG elements to a picture's text, with their coordinates written through put_svg.
 * Labels pass through xml_text; styles and anchors go in as they are, so callers must give them as
 * finished markup.
 */
#include "host/files/plot_parts.h"

#include "host/run/utf8.h"

namespace host::plot {

std::string xml_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (!next_utf8(text, i)) {
      out += '?';
      ++i;
      continue;
    }
    // Quotes are left alone, so the result suits an element's content and not an attribute's
    // value.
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
  put_svg(svg, "<line x1=\"@\" y1=\"@\" x2=\"@\" y2=\"@\" @/>\n", {x1, y1, x2, y2, style});
}

void text_at(std::string& svg, double x, double y, std::string_view anchor,
             std::string_view words) {
  put_svg(svg, "<text x=\"@\" y=\"@\" text-anchor=\"@\">@</text>\n",
          {x, y, anchor, xml_text(words)});
}

}  // namespace host::plot
