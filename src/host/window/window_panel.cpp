/*
 * Keeps the rows of text for each part of the panel and paints the shown ones into a pixel buffer
 * the caller provides. Changes to what is shown advance a generation number, so a caller can tell
 * when its picture is stale. Painting takes its rows from the same stacking that lines() returns.
 */
#include "host/window/window_panel.h"

#include <algorithm>

#include "platform/font.h"
#include "platform/palette.h"

namespace host {

void WindowPanel::set_rows(Part part, std::vector<std::string> rows) {
  if (parts_[part].rows == rows) return;
  parts_[part].rows = std::move(rows);
  // New rows for a hidden part leave the picture as it is; toggle() advances the generation once
  // they come into view.
  if (parts_[part].shown) ++generation_;
}

void WindowPanel::toggle(Part part) {
  parts_[part].shown = !parts_[part].shown;
  ++generation_;
}

bool WindowPanel::visible() const {
  return std::any_of(parts_.begin(), parts_.end(), [](const Content& c) { return c.shown; });
}

std::vector<std::string> WindowPanel::lines() const {
  std::vector<std::string> out;
  for (const Content& part : parts_) {
    if (!part.shown) continue;
    if (!out.empty()) out.emplace_back();
    out.insert(out.end(), part.rows.begin(), part.rows.end());
  }
  if (out.size() > row_count) out.resize(row_count);
  return out;
}

void WindowPanel::draw(std::uint32_t* pixels, int pitch) const {
  const std::uint32_t black = 0xFF000000u | platform::palette[0];
  for (int y = 0; y < height_px; ++y) std::fill_n(pixels + y * pitch, width_px, black);
  // Which rows are headings: the first of each part shown.
  std::vector<bool> heading;
  // Must add rows exactly as lines() does, separators included, since heading is indexed by its
  // rows; being uncut, it is never the shorter.
  for (const Content& part : parts_) {
    if (!part.shown) continue;
    if (!heading.empty()) heading.push_back(false);
    for (std::size_t k = 0; k < part.rows.size(); ++k) heading.push_back(k == 0);
  }
  const std::vector<std::string> shown = lines();
  for (std::size_t row = 0; row < shown.size(); ++row) {
    const std::uint32_t ink =
        0xFF000000u | platform::palette[heading[row] ? heading_colour : text_colour];
    // One column kept clear for the rule.
    const std::size_t count = std::min<std::size_t>(shown[row].size(), columns - 1);
    for (std::size_t c = 0; c < count; ++c) {
      const auto ch = static_cast<unsigned char>(shown[row][c]);
      for (int y = 0; y < platform::cell_height; ++y) {
        const std::uint8_t bits = platform::glyphs[ch][y];
        // Text starts one cell in: at most 63 characters fill columns 1 to 63, leaving column 0 to
        // the rule.
        std::uint32_t* line = pixels + (static_cast<int>(row) * platform::cell_height + y) * pitch +
                              (static_cast<int>(c) + 1) * platform::cell_width;
        // The glyph's high bit is its leftmost pixel.
        for (int x = 0; x < platform::cell_width; ++x)
          if (bits & (0x80 >> x)) line[x] = ink;
      }
    }
  }
  const std::uint32_t rule = 0xFF000000u | platform::palette[rule_colour];
  for (int y = 0; y < height_px; ++y) pixels[y * pitch + 2] = rule;
}

}  // namespace host
