/*
 * Checks the drawing routines through the state they share rather than through arguments: a
 * position as fractions of a 640 by 480 screen, a pen value and a text go into the program state,
 * and the results are read from the screen's pixels and character cells. A line runs from the
 * point that the previous plot or line left behind to the current position, so the tests plot a
 * start, move, and then draw. Both the pixels lit and the remembered point matter, since a point
 * that is not drawn can still start a line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/screen.h"
#include "services/graphics.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/picture.h"

namespace {

using chart_testing::lit_pixels;
using platform::screen;
using smith::state;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

class GraphicsTest : public chart_testing::PictureTest {
 protected:
  // Sets the pen on every call, so a pen of 1 lasts only until the next call that leaves it out.
  static void at(float h, float v, float pen = 0) {
    state.h_pos = h;
    state.v_pos = v;
    state.option_reg = pen;
  }
};

struct PixelCase {
  float h_pos;
  float v_pos;
  float x;
  float y;
};

// Positions past the resolution land on the last column or row, 639 or 479, and negative ones on
// 0. The values 2.5 and 3.5 tell rounding to even from rounding up, which would give 3 and 4.
TEST_F(GraphicsTest, ToPixelAppliesTheEdgeRuleAndRoundsHalvesToEven) {
  const PixelCase cases[] = {
      {0.5f, 0.5f, 320, 240},     {1.2f, 0.5f, 639, 240},  // 768 is beyond the right edge
      {-0.1f, 0.5f, 0, 240},                               // -64
      {0.5f, 2.0f, 320, 479},                              // 960
      {0.5f, -3.0f, 320, 0},      {1.0f, 1.0f, 640, 480},  // exactly the resolution is left alone
      {2.5f / 640, 0.5f, 2, 240},                          // 2.5 to the even 2
      {3.5f / 640, 0.5f, 4, 240},                          // 3.5 to the even 4
      {0.0f, 0.0f, 0, 0},         {inf, -inf, 639, 0},
      {-inf, inf, 0, 479},        {1e30f, 1e30f, 639, 479},
  };
  for (const PixelCase& c : cases) {
    at(c.h_pos, c.v_pos);
    smith::to_pixel();
    EXPECT_EQ(smith::pixel.x, c.x) << "h_pos " << c.h_pos;
    EXPECT_EQ(smith::pixel.y, c.y) << "v_pos " << c.v_pos;
  }
}

// The edge rule does not turn NaN into an edge, and the axes are converted separately, so y is
// still 0.5 * 480 = 240.
TEST_F(GraphicsTest, ToPixelLeavesNaNAsNaN) {
  at(nan, 0.5f);
  smith::to_pixel();
  EXPECT_TRUE(std::isnan(smith::pixel.x));
  EXPECT_EQ(smith::pixel.y, 240);
}

TEST_F(GraphicsTest, PlotPointDrawsOnlyWithPenZero) {
  struct PenCase {
    float pen;
    int colour;
  };
  smith::set_colour(4);
  for (const PenCase c : {PenCase{0, 4}, PenCase{0.5f, 0}, PenCase{1, 0}, PenCase{-1, 0}}) {
    // The old colour 9 is neither the drawing colour nor 0, so a pixel left untouched would show
    // up. A nonzero pen must erase, not just skip drawing.
    screen.pixels[240][320] = 9;
    at(0.5f, 0.5f, c.pen);
    smith::plot_point();
    EXPECT_EQ(screen.pixels[240][320], c.colour) << "pen " << c.pen;
    EXPECT_EQ(smith::last_point.x, 320);
    EXPECT_EQ(smith::last_point.y, 240);
  }
  // The last pen value erased the only pixel used.
  EXPECT_EQ(lit_pixels().size(), 0u);
}

// A fraction of 1.0 gives x = 640, one past the last column, and that value is kept unclipped as
// the start of the next line.
TEST_F(GraphicsTest, PointOffTheScreenIsNotDrawnButMovesTheLineStart) {
  at(1.0f, 0.25f);
  smith::plot_point();
  EXPECT_EQ(lit_pixels().size(), 0u);
  EXPECT_EQ(smith::last_point.x, 640);
  EXPECT_EQ(smith::last_point.y, 120);
}

TEST_F(GraphicsTest, HorizontalLineIsCutAtTheRightEdge) {
  at(600.0f / 640, 0.25f);
  smith::plot_point();
  at(1.0f, 0.25f);
  smith::draw_line();
  const auto lit = lit_pixels();
  ASSERT_EQ(lit.size(), 40u);  // columns 600..639
  for (const auto& p : lit) {
    EXPECT_EQ(p.y, 120);
    EXPECT_GE(p.x, 600);
  }
  EXPECT_EQ(smith::last_point.x, 640);
}

TEST_F(GraphicsTest, SlantedLineIsSolidFromEndToEnd) {
  // (10, 10) to (50, 30): one pixel per column, each next to the one before.
  at(10.0f / 640, 10.0f / 480);
  smith::plot_point();
  at(50.0f / 640, 30.0f / 480);
  smith::draw_line();
  const auto lit = lit_pixels();
  // Columns 10 to 50 with both ends make 41. As the loop also finds a lit pixel in each of these
  // columns, no column can hold two.
  ASSERT_EQ(lit.size(), 41u);
  int previous_y = -1;
  for (int x = 10; x <= 50; ++x) {
    int y_found = -1;
    for (int y = 0; y < 480; ++y) {
      if (screen.pixels[y][x] != 0) y_found = y;
    }
    ASSERT_NE(y_found, -1) << "column " << x;
    if (previous_y != -1) {
      EXPECT_LE(std::abs(y_found - previous_y), 1);
    }
    previous_y = y_found;
  }
  EXPECT_EQ(screen.pixels[10][10], 7);
  EXPECT_EQ(screen.pixels[30][50], 7);
}

TEST_F(GraphicsTest, ErasingLineSetsColourZero) {
  for (int x = 0; x < 640; ++x) screen.pixels[100][x] = 7;
  at(0.25f, 100.0f / 480);
  smith::plot_point();
  at(0.75f, 100.0f / 480, 1);
  smith::draw_line();
  // The ends are 0.25 * 640 = 160 and 0.75 * 640 = 480, and both are erased, including the start
  // that was just plotted.
  for (int x = 0; x < 640; ++x) EXPECT_EQ(screen.pixels[100][x], (x >= 160 && x <= 480) ? 0 : 7);
}

TEST_F(GraphicsTest, LineToOrFromANaNPositionIsNotDrawn) {
  // Pen 1 sets the start of the line without lighting a pixel, so the count below sees only what
  // the lines draw.
  at(0.25f, 0.25f, 1);
  smith::plot_point();
  state.option_reg = 0;
  at(nan, 0.5f);
  smith::draw_line();  // to NaN
  at(0.75f, 0.75f);
  // Nothing is drawn, yet the remembered point moves to (480, 360), which is where the next line
  // starts.
  smith::draw_line();  // from NaN
  EXPECT_EQ(lit_pixels().size(), 0u);
  at(0.75f, 0.5f);
  smith::draw_line();                    // from a drawable point again
  EXPECT_EQ(lit_pixels().size(), 121u);  // rows 240..360 at column 480
}

TEST_F(GraphicsTest, LineToAnInfinitePositionEndsAtTheEdge) {
  at(0.5f, 0.5f);
  smith::plot_point();
  at(inf, 0.5f);
  smith::draw_line();
  EXPECT_EQ(lit_pixels().size(), 320u);  // columns 320..639
  EXPECT_EQ(screen.pixels[240][639], 7);
  // The second line starts at the clipped end of the first, (639, 240), and must reach row 0 at
  // column 320.
  at(0.5f, -inf);
  smith::draw_line();
  EXPECT_EQ(screen.pixels[0][320], 7);
}

// Both heights clip to row 0 and the sides to columns 0 and 639, so the line has to cover the full
// row.
TEST_F(GraphicsTest, LineBetweenFarOffScreenPositionsRunsAlongTheEdge) {
  at(-1e30f, -1e30f);
  smith::plot_point();
  at(1e30f, -1e30f);
  smith::draw_line();
  EXPECT_EQ(lit_pixels().size(), 640u);  // all of row 0
  EXPECT_EQ(screen.pixels[0][0], 7);
  EXPECT_EQ(screen.pixels[0][639], 7);
}

// Takes a row and column counted from 0 and reads the character cells, not the pixels. A cleared
// cell holds 0 and not a space, so missing text does not pass for blanks.
std::string cell_text(int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(screen.chars[row][column + i]);
  return text;
}

TEST_F(GraphicsTest, GraphicsTextGoesToTheCellOfTheFractions) {
  struct TextCase {
    float h_pos;
    float v_pos;
    int row;  // 1-based, as the drawing counts them
    int column;
  };
  // The expected cells follow from 25 rows and 80 columns: 0.85 * 25 = 21.25 gives row 22 and
  // 0.015 * 80 = 1.2 gives column 2, after dropping the fraction and adding 1.
  const TextCase cases[] = {{0.015f, 0.85f, 22, 2}, {0, 0, 1, 1}, {0.5f, 0.5f, 13, 41}};
  for (const TextCase& c : cases) {
    smith::graphics_screen();
    state.text_reg = "SWR-circle  3";
    at(c.h_pos, c.v_pos);
    smith::graphics_text();
    EXPECT_EQ(cell_text(c.row - 1, c.column - 1, 13), "SWR-circle  3") << c.row;
    EXPECT_EQ(smith::cursor_row(), c.row);  // 0-based: the next row
    EXPECT_EQ(smith::cursor_column(), 0);
  }
}

// Row 22 and column 2 have 21 rows of 16 pixels above and one column of 8 to the left, hence 336
// to 351 and 8 to 15.
TEST_F(GraphicsTest, CaptionCellIsPixelRow336) {
  state.text_reg = "M";
  at(0.015f, 0.85f);
  smith::graphics_text();
  for (const auto& p : lit_pixels()) {
    EXPECT_GE(p.y, 336);
    EXPECT_LT(p.y, 352);
    EXPECT_GE(p.x, 8);
    EXPECT_LT(p.x, 16);
  }
  // Without this the test would pass when no text is drawn, as the loop would have nothing to
  // check.
  EXPECT_FALSE(lit_pixels().empty());
}

TEST_F(GraphicsTest, ColourHoldsForPointsLinesAndText) {
  smith::set_colour(4);
  at(0.1f, 0.1f);
  smith::plot_point();
  at(0.2f, 0.1f);
  smith::draw_line();
  state.text_reg = "X";
  at(0.5f, 0.5f);
  smith::graphics_text();
  const auto lit = lit_pixels();
  ASSERT_FALSE(lit.empty());
  for (const auto& p : lit) EXPECT_EQ(screen.pixels[p.y][p.x], 4);
}

// Text and a point are put on the screen first, so that clearing is seen in both the character
// cells and the pixels, while the colour set before must survive.
TEST_F(GraphicsTest, GraphicsScreenClearsEverythingAndKeepsTheColour) {
  smith::set_colour(8);
  smith::print_line("text");
  at(0.5f, 0.5f);
  smith::plot_point();
  smith::graphics_screen();
  EXPECT_EQ(lit_pixels().size(), 0u);
  EXPECT_EQ(screen.chars[0][0], 0);
  EXPECT_EQ(smith::current_colour(), 8);
}

}  // namespace
