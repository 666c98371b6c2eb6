// The side panel's picture against its stated geometry: 8x16 cells of the
// program's font after one column for the rule, headings in their colour,
// rows cut at the panel's width and height, parts stacked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/window/window_panel.h"
#include "platform/font.h"
#include "platform/palette.h"

namespace host {
namespace {

using Picture = std::vector<std::uint32_t>;

Picture draw(const WindowPanel& panel) {
  Picture pixels(WindowPanel::width_px * WindowPanel::height_px, 0);
  panel.draw(pixels.data(), WindowPanel::width_px);
  return pixels;
}

std::uint32_t colour(int index) { return 0xFF000000u | platform::palette[index]; }

// Whether cell (column, row) of the panel's text holds `ch` in `ink`.
bool cell_shows(const Picture& p, int column, int row, unsigned char ch, int ink) {
  for (int y = 0; y < platform::cell_height; ++y)
    for (int x = 0; x < platform::cell_width; ++x) {
      const std::uint32_t got = p[(row * platform::cell_height + y) * WindowPanel::width_px +
                                  (column + 1) * platform::cell_width + x];
      const bool on = platform::glyphs[ch][y] & (0x80 >> x);
      if (got != (on ? colour(ink) : colour(0))) return false;
    }
  return true;
}

TEST(WindowPanel, RowsInTheProgramsFont) {
  WindowPanel panel;
  EXPECT_FALSE(panel.visible());
  panel.set_rows(WindowPanel::readout, {"Readout", "SWR 2.00", std::string(100, 'x')});
  EXPECT_FALSE(panel.visible());  // kept, not shown
  const std::uint64_t hidden = panel.generation();
  panel.toggle(WindowPanel::readout);
  EXPECT_TRUE(panel.visible());
  EXPECT_NE(panel.generation(), hidden);
  const Picture p = draw(panel);
  EXPECT_TRUE(cell_shows(p, 0, 0, 'R', WindowPanel::heading_colour));
  EXPECT_TRUE(cell_shows(p, 6, 0, 't', WindowPanel::heading_colour));
  EXPECT_TRUE(cell_shows(p, 4, 1, '2', WindowPanel::text_colour));
  EXPECT_TRUE(cell_shows(p, 7, 1, '0', WindowPanel::text_colour));
  // The long row stops one column short of the edge, the rule's column.
  EXPECT_TRUE(cell_shows(p, WindowPanel::columns - 2, 2, 'x', WindowPanel::text_colour));
  for (int y = 0; y < WindowPanel::height_px; ++y)
    ASSERT_EQ(p[y * WindowPanel::width_px + 2], colour(WindowPanel::rule_colour)) << y;
  // Nothing below the rows.
  for (int x = 3; x < WindowPanel::width_px; ++x)
    EXPECT_EQ(p[3 * platform::cell_height * WindowPanel::width_px + x], colour(0));
}

TEST(WindowPanel, PartsStackAndKeepTheirRows) {
  WindowPanel panel;
  panel.set_rows(WindowPanel::readout, {"Readout", "one"});
  panel.set_rows(WindowPanel::finder, {"Match", "two"});
  panel.toggle(WindowPanel::finder);
  EXPECT_EQ(panel.lines(), (std::vector<std::string>{"Match", "two"}));
  panel.toggle(WindowPanel::readout);
  EXPECT_EQ(panel.lines(), (std::vector<std::string>{"Readout", "one", "", "Match", "two"}));
  const Picture p = draw(panel);
  EXPECT_TRUE(cell_shows(p, 0, 3, 'M', WindowPanel::heading_colour));
  // New rows for a part shown change the picture; the same rows do not.
  std::uint64_t before = panel.generation();
  panel.set_rows(WindowPanel::readout, {"Readout", "one"});
  EXPECT_EQ(panel.generation(), before);
  panel.set_rows(WindowPanel::readout, {"Readout", "three"});
  EXPECT_NE(panel.generation(), before);
  panel.toggle(WindowPanel::readout);
  panel.toggle(WindowPanel::finder);
  EXPECT_FALSE(panel.visible());
  // Rows past the panel's height are cut.
  panel.set_rows(WindowPanel::readout, std::vector<std::string>(40, "r"));
  panel.toggle(WindowPanel::readout);
  EXPECT_EQ(panel.lines().size(), static_cast<std::size_t>(WindowPanel::row_count));
}

}  // namespace
}  // namespace host
