// The host's side panel of the window: rows of text right of the
// calculator's screen, drawn with the program's own font, never over it.
// Two parts of the host may fill it, the readout (F3) and the match finder
// (F2); each keeps its rows while hidden, and shown together they stack,
// the readout first. No SDL: the window copies the picture it draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace host {

class WindowPanel {
 public:
  enum Part : std::size_t { readout, finder, part_count };
  static constexpr int columns = 64;
  static constexpr int row_count = platform::text_rows;
  static constexpr int width_px = columns * platform::cell_width;
  static constexpr int height_px = platform::screen_height;
  // Palette colours: a part's first row (its heading), the rest, the rule
  // on the panel's left edge.
  static constexpr int heading_colour = 14;
  static constexpr int text_colour = 7;
  static constexpr int rule_colour = 8;

  // What a part shows, in code page 437; rows past the panel's width or
  // height are cut.
  void set_rows(Part part, std::vector<std::string> rows);
  void toggle(Part part);
  bool shown(Part part) const { return parts_[part].shown; }
  bool visible() const;
  // The rows shown, top to bottom, a blank row between two parts.
  std::vector<std::string> lines() const;
  // Changes whenever what the panel shows does.
  std::uint64_t generation() const { return generation_; }

  // The panel's pixels as 0xAARRGGBB, `pitch` pixels a row, width_px by
  // height_px.
  void draw(std::uint32_t* pixels, int pitch) const;

 private:
  struct Content {
    std::vector<std::string> rows;
    bool shown = false;
  };
  std::array<Content, part_count> parts_;
  std::uint64_t generation_ = 1;
};

}  // namespace host
