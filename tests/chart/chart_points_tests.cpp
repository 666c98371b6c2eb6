#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_points.h"
#include "chart/chart_values.h"
#include "platform/screen.h"
#include "services/graphics.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/picture.h"

namespace {

using chart_testing::lit_pixels;
using chart_testing::Pixel;
using chart_testing::pixels_of;
using platform::screen;
using smith::chart;
using smith::state;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

class ChartPointsTest : public chart_testing::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    // The working values as the chart has them when it marks the points.
    smith::draw_chart();
    chart.x_offset = 0;
    chart.y_offset = 0;
    platform::clear_screen();
  }

  static void points(std::initializer_list<std::pair<float, float>> rx) {
    int i = 0;
    for (const auto& [r, x] : rx) {
      ++i;
      state.new_r[i] = r;
      state.new_x[i] = x;
    }
    state.point_count = static_cast<float>(i);
  }
};

// The centre of a lone cross: the column of its vertical arm and the row of
// its horizontal arm.
Pixel cross_centre() {
  int counts_x[640] = {};
  int counts_y[480] = {};
  for (const Pixel& p : lit_pixels()) {
    ++counts_x[p.x];
    ++counts_y[p.y];
  }
  Pixel centre{-1, -1};
  int best_x = 0;
  int best_y = 0;
  for (int x = 0; x < 640; ++x)
    if (counts_x[x] > best_x) best_x = counts_x[x], centre.x = x;
  for (int y = 0; y < 480; ++y)
    if (counts_y[y] > best_y) best_y = counts_y[y], centre.y = y;
  return centre;
}

TEST_F(ChartPointsTest, ImpedancesMapToTheirPixels) {
  struct Case {
    float r, x;
    int px, py;
  };
  // Z0 50: matched load, 2:1 resistance, 50+j50, pure +j50, short circuit.
  const Case cases[] = {{50, 0, 320, 240},
                        {100, 0, 384, 240},
                        {50, 50, 358, 163},
                        {0, 50, 320, 48},
                        {0, 0, 128, 240}};
  for (const Case& c : cases) {
    platform::clear_screen();
    points({{c.r, c.x}});
    smith::map_point(1);
    smith::to_pixel();
    EXPECT_EQ(smith::pixel.x, c.px) << c.r << "+j" << c.x;
    EXPECT_EQ(smith::pixel.y, c.py) << c.r << "+j" << c.x;
    smith::mark_point();
    const Pixel centre = cross_centre();
    EXPECT_EQ(centre.x, c.px) << c.r << "+j" << c.x;
    EXPECT_EQ(centre.y, c.py) << c.r << "+j" << c.x;
  }
}

TEST_F(ChartPointsTest, FiftyPlusJFiftyIsAtTheStatedFractions) {
  points({{50, 50}});
  smith::map_point(1);
  EXPECT_NEAR(state.h_pos, 0.56, 1e-6);  // 0.5 + 0.4 * 0.75 * 0.2
  EXPECT_NEAR(state.v_pos, 0.34, 1e-6);  // 0.5 - 0.4 * 0.4
  EXPECT_NEAR(chart.chart_u[1], 0.2 * 0.8, 1e-6);
  EXPECT_NEAR(chart.chart_v[1], 0.4 * 0.8, 1e-6);
  EXPECT_EQ(chart.chart_den[1], static_cast<float>(1.0 / (100 * 100 + 50 * 50)));
  EXPECT_EQ(state.option_reg, 0);
}

TEST_F(ChartPointsTest, CrossArmsAreFifteenPixelsAndEndAtTheRight) {
  points({{50, 0}});
  smith::map_point(1);
  smith::mark_point();
  // 0.015 of 480 = 7.2 pixels each way, rows 233..247; across 0.75 * 0.015
  // of 640 = 7.2 pixels, columns 313..327.
  for (int y = 233; y <= 247; ++y) EXPECT_EQ(screen.pixels[y][320], 7) << y;
  for (int x = 313; x <= 327; ++x) EXPECT_EQ(screen.pixels[240][x], 7) << x;
  EXPECT_EQ(lit_pixels().size(), 29u);
  EXPECT_EQ(smith::last_point.x, 327);
  EXPECT_EQ(smith::last_point.y, 240);
}

TEST_F(ChartPointsTest, OnePointIsABlueCrossAndTheOuterCircleTurnsBlue) {
  points({{100, 0}});
  smith::draw_chart();
  const auto blue = pixels_of(1);
  int cross = 0;
  int circle = 0;
  for (const Pixel& p : blue) {
    if (std::fabs(std::hypot(p.x - 320, p.y - 240) - 192) <= 0.75) {
      ++circle;
    } else {
      EXPECT_TRUE((p.x == 384 && std::abs(p.y - 240) <= 7) ||
                  (p.y == 240 && std::abs(p.x - 384) <= 7))
          << p.x << "," << p.y;
      ++cross;
    }
  }
  // The cross's horizontal arm lies on the axis and partly under the unit
  // circle, both drawn later; a few circle dots lie under the grid too.
  EXPECT_GE(cross, 14);
  EXPECT_GT(circle, 225);
  EXPECT_EQ(state.option_reg, 0);
}

TEST_F(ChartPointsTest, TwoPointsAreJoinedBetweenTheirCentres) {
  // 50+j50 at (358, 163) and 0+j50 at (320, 48); nothing else drawn.
  points({{50, 50}, {0, 50}});
  smith::plot_impedances();
  EXPECT_EQ(screen.pixels[163][358], 7);  // cross 1's centre, under the line
  EXPECT_EQ(screen.pixels[170][358], 1);  // cross 1's arm below the centre
  EXPECT_EQ(screen.pixels[48][320], 7);
  // The line from (358, 163) to (320, 48): one pixel per row between them.
  for (int y = 56; y <= 155; ++y) {
    const double x = 358 + (320.0 - 358) * (y - 163) / (48 - 163);
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
      found = found || screen.pixels[y][int(std::lround(x)) + dx] == 7;
    EXPECT_TRUE(found) << y;
  }
  EXPECT_EQ(smith::current_colour(), 7);
  EXPECT_EQ(state.option_reg, 0);
}

TEST_F(ChartPointsTest, FirstMoveOfTheJoiningLineErases) {
  // Cross 2 at (320, 240) ends at (327, 240); point 1 at (384, 240). The
  // erasing move from (327, 240) to (384, 240) runs along the axis row and
  // takes the right part of cross 2's horizontal arm with it; the joining
  // line then draws the same row again in light grey.
  points({{100, 0}, {50, 0}});
  for (int x = 330; x <= 376; ++x) screen.pixels[240][x] = 9;
  smith::plot_impedances();
  for (int x = 328; x <= 376; ++x) EXPECT_EQ(screen.pixels[240][x], 7) << x;
  // Without the joining line the row is left erased.
  platform::clear_screen();
  for (int x = 330; x <= 376; ++x) screen.pixels[240][x] = 9;
  smith::set_colour(4);
  state.h_pos = 327.0f / 640;
  state.v_pos = 0.5f;
  smith::plot_point();
  smith::map_point(1);
  state.option_reg = 1;
  smith::draw_line();
  for (int x = 330; x <= 376; ++x) EXPECT_EQ(screen.pixels[240][x], 0) << x;
}

TEST_F(ChartPointsTest, NoPointsDrawNothingAndLeaveThePenAtZero) {
  state.option_reg = 1;
  smith::set_colour(8);
  state.point_count = 0;
  smith::plot_impedances();
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_EQ(state.option_reg, 0);
  EXPECT_EQ(smith::current_colour(), 8);
}

TEST_F(ChartPointsTest, VswrOfOneIsTheCentrePixel) {
  state.vswr_value = 1;
  state.vswr_text = "1";
  smith::draw_vswr_circle();
  std::vector<Pixel> red = pixels_of(4);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].x, 320);
  EXPECT_EQ(red[0].y, 240);
  EXPECT_EQ(screen.chars[21][1 + 11], '1');
}

// Bad input: the chart is drawn and nothing is placed from a non-finite
// position; positions off the screen land on its edges.
TEST_F(ChartPointsTest, BadImpedancesAndVswrAreDrawnWithoutFailing) {
  struct Case {
    float r, x, vswr;
  };
  const Case cases[] = {
      {-50, 0, 3},      // R = -Z0: no finite reflection coefficient
      {-10, 20, 3},     // negative resistance: outside the outer circle
      {-49.99f, 0, 3},  // nearly -Z0: far off the screen
      {1e30f, 1e30f, 3}, {inf, 0, 3},
      {nan, nan, 3},     {50, 0, 1e38f},  // enormous VSWR: the circle is the outer circle
      {50, 0, inf},      {50, 0, -1},     // a pole of (S - 1) / (S + 1)
  };
  for (const Case& c : cases) {
    points({{c.r, c.x}, {100, 0}});
    state.vswr_value = c.vswr;
    smith::draw_chart();
    EXPECT_FALSE(pixels_of(7).empty()) << c.r;
    EXPECT_EQ(smith::current_colour(), 7);
  }
}

TEST_F(ChartPointsTest, MinusZ0IsLeftOut) {
  points({{-50, 0}});
  smith::plot_impedances();
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_TRUE(std::isnan(state.h_pos) || std::isnan(state.v_pos));
}

TEST_F(ChartPointsTest, NegativeResistanceOffTheScreenLandsOnItsEdge) {
  // -49 ohm: gamma = -99, far to the left of the screen: column 0.
  points({{-49, 0}});
  smith::map_point(1);
  smith::to_pixel();
  EXPECT_EQ(smith::pixel.x, 0);
  EXPECT_EQ(smith::pixel.y, 240);
}

}  // namespace
