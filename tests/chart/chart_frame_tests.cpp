#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_points.h"
#include "chart/chart_values.h"
#include "platform/screen.h"
#include "services/graphics.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/picture.h"

namespace {

using chart_testing::Ellipse;
using chart_testing::fit_ellipse;
using chart_testing::lit_pixels;
using chart_testing::Pixel;
using chart_testing::pixels_of;
using platform::screen;
using smith::chart;
using smith::state;

class ChartFrameTest : public chart_testing::PictureTest {
 protected:
  // Sets the chart's working values as a chart leaves them, on a clear screen.
  void prepared() {
    smith::draw_chart();
    platform::clear_screen();
  }
};

// One element of the finished picture with correction factor 1 on 640x480.
struct Element {
  const char* name;
  std::function<void()> draw;  // draws the element alone
  std::function<bool(const Pixel&)> keep;
  double cx, cy, radius;
  size_t dots;
  // Whole pixels put a full turn's fit within half a pixel; a quarter turn
  // fixes its centre less well.
  double fit_tolerance;
};

// An arc of the table alone: centre (0.5 + 0.4 * aspect_factor, 0.5 + y_offset),
// diameter 0.8, angles in multiples of pi.
void arc(float y_offset, double from, double to) {
  chart.circle_diameter = 0.8f;
  chart.x_offset = static_cast<float>(0.4 * state.aspect_factor);
  chart.y_offset = y_offset;
  chart.start_angle = static_cast<float>(from * state.pi_value);
  chart.end_angle = static_cast<float>(to * state.pi_value);
  smith::trace_circle();
}

TEST_F(ChartFrameTest, EveryCircleAndArcHasItsCentreRadiusAndDotCount) {
  const auto outer = [] {
    chart.circle_diameter = 0.8f;
    chart.x_offset = 0;
    chart.y_offset = 0;
    smith::trace_circle();
  };
  const auto all = [](const Pixel&) { return true; };
  const Element elements[] = {
      {"outer circle", outer, all, 320, 240, 192, 234, 0.5},
      {"unit circle",
       [] {
         chart.y_offset = 0;
         smith::draw_unit_circle();
       },
       all, 416, 240, 96, 234, 0.5},
      {"VSWR circle of 3", smith::draw_vswr_circle,
       [](const Pixel& p) { return p.x >= 120; },  // not the caption
       320, 240, 96, 234, 0.5},
      {"lower arc", [] { arc(0.4f, 3, 3.5); }, all, 512, 432, 192, 59, 1.5},
      {"upper arc", [] { arc(-0.4f, 1.5, 2); }, all, 512, 48, 192, 59, 1.5},
  };
  for (const Element& e : elements) {
    prepared();
    e.draw();
    std::vector<Pixel> dots;
    for (const Pixel& p : lit_pixels()) {
      if (e.keep(p)) dots.push_back(p);
    }
    EXPECT_EQ(dots.size(), e.dots) << e.name;
    const Ellipse fit = fit_ellipse(dots);
    EXPECT_NEAR(fit.cx, e.cx, e.fit_tolerance) << e.name;
    EXPECT_NEAR(fit.cy, e.cy, e.fit_tolerance) << e.name;
    EXPECT_NEAR(fit.half_width, e.radius, e.fit_tolerance) << e.name;
    EXPECT_NEAR(fit.half_height, e.radius, e.fit_tolerance) << e.name;
    for (const Pixel& p : dots)
      EXPECT_NEAR(std::hypot(p.x - e.cx, p.y - e.cy), e.radius, 0.75) << e.name;
  }
}

TEST_F(ChartFrameTest, ReactanceArcsAreTheTwoArcsOfTheTable) {
  prepared();
  smith::draw_reactance_arcs();
  const auto both = lit_pixels();
  prepared();
  arc(0.4f, 3, 3.5);
  arc(-0.4f, 1.5, 2);
  const auto alone = lit_pixels();
  ASSERT_EQ(both.size(), 118u);
  ASSERT_EQ(alone.size(), both.size());
  for (size_t i = 0; i < both.size(); ++i) {
    EXPECT_EQ(both[i].x, alone[i].x);
    EXPECT_EQ(both[i].y, alone[i].y);
  }
}

TEST_F(ChartFrameTest, FullTurnStartsAtTheLeftAndRunsCounterClockwise) {
  prepared();
  chart.circle_diameter = 0.8f;
  chart.x_offset = 0;
  chart.y_offset = 0;
  chart.end_angle = chart.start_angle;  // the first dot alone
  smith::trace_circle();
  EXPECT_EQ(smith::last_point.x, 128);
  EXPECT_EQ(smith::last_point.y, 240);
  // A quarter turn ends a third of a step short of the lowest point, which
  // is 192 * sin(0.6 pi / 70 / 3) = 1.7 pixels further right.
  chart.end_angle = static_cast<float>(2 * double(state.pi_value));
  smith::trace_circle();
  EXPECT_EQ(smith::last_point.x, 318);
  EXPECT_EQ(smith::last_point.y, 432);
}

TEST_F(ChartFrameTest, AxisIsADarkGreyLineAcrossTheChart) {
  smith::draw_chart();
  for (int x = 128; x <= 512; ++x) EXPECT_NE(screen.pixels[240][x], 0) << x;
  EXPECT_EQ(screen.pixels[240][127], 0);
  EXPECT_EQ(screen.pixels[240][513], 0);
  // Away from the circles that cross it the axis shows in colour 8.
  for (const int x : {150, 200, 260, 300, 340, 380, 450, 480}) EXPECT_EQ(screen.pixels[240][x], 8);
  int grey = 0;
  for (const Pixel& p : pixels_of(8)) {
    EXPECT_EQ(p.y, 240);
    ++grey;
  }
  EXPECT_GT(grey, 370);
}

// Every lit pixel of the default chart belongs to an element of the table.
TEST_F(ChartFrameTest, DefaultChartHoldsTheGridTheVswrCircleAndTheCaptionOnly) {
  smith::draw_chart();
  const auto near_circle = [](const Pixel& p, double cx, double cy, double r) {
    return std::fabs(std::hypot(p.x - cx, p.y - cy) - r) <= 0.75;
  };
  int caption = 0;
  for (const Pixel& p : lit_pixels()) {
    const int colour = screen.pixels[p.y][p.x];
    if (p.y >= 336 && p.y < 352 && p.x < 8 * 14) {
      EXPECT_EQ(colour, 7);
      ++caption;
      continue;
    }
    const bool grid = near_circle(p, 320, 240, 192) || near_circle(p, 416, 240, 96) ||
                      (near_circle(p, 512, 432, 192) && p.x >= 320 && p.y >= 240) ||
                      (near_circle(p, 512, 48, 192) && p.x >= 320 && p.y <= 240);
    const bool vswr = near_circle(p, 320, 240, 96);
    const bool axis = p.y == 240 && p.x >= 128 && p.x <= 512;
    EXPECT_TRUE((colour == 7 && grid) || (colour == 4 && vswr) || (colour == 8 && axis))
        << "colour " << colour << " at " << p.x << "," << p.y;
  }
  EXPECT_GT(caption, 0);
  EXPECT_EQ(pixels_of(1).size(), 0u);
  // The VSWR circle of the default 3 has radius 96; a few of its dots lie under
  // the axis and the unit circle, which is drawn after it.
  EXPECT_GT(pixels_of(4).size(), 220u);
  EXPECT_EQ(smith::current_colour(), 7);
}

TEST_F(ChartFrameTest, CaptionStandsAtRow22Column2) {
  state.vswr_value = 2.5f;
  state.vswr_text = "2.5";  // shown as it was typed, not formatted again
  smith::draw_chart();
  std::string row;
  for (int c = 0; c < 80; ++c)
    row += screen.chars[21][c] ? static_cast<char>(screen.chars[21][c]) : ' ';
  EXPECT_EQ(row.substr(0, 16), " SWR-circle 2.5 ");
}

TEST_F(ChartFrameTest, ChartBeepsAndWaitsForOneKey) {
  smith::draw_chart();
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(waits.size(), 1u);
  EXPECT_EQ(chart.start_angle, static_cast<float>(1.5 * double(state.pi_value)));
  EXPECT_EQ(chart.end_angle, static_cast<float>(3.5 * double(state.pi_value)));
}

// Correction factor 2 makes the outer circle 768 pixels wide: its dots past
// the left and right edges are drawn on columns 0 and 639.
TEST_F(ChartFrameTest, WideCircleFollowsTheEdgeRule) {
  state.correction_factor = 2;
  state.aspect_factor = 1.5f;
  prepared();
  chart.circle_diameter = 0.8f;
  chart.x_offset = 0;
  chart.y_offset = 0;
  smith::trace_circle();
  std::vector<Pixel> inside;
  int left = 0;
  int right = 0;
  // Past the edges |sin A| > 320 / 384, so |y - 240| < 192 * sqrt(1 - (5/6)^2).
  const double edge_rows = 192 * std::sqrt(1 - 25.0 / 36);
  for (const Pixel& p : lit_pixels()) {
    if (p.x == 0 || p.x == 639) {
      EXPECT_LE(std::fabs(p.y - 240), edge_rows + 1) << p.x << "," << p.y;
      (p.x == 0 ? left : right)++;
      continue;
    }
    inside.push_back(p);
    const double dx = (p.x - 320) / 384.0;
    const double dy = (p.y - 240) / 192.0;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1, 0.01) << p.x << "," << p.y;
  }
  // The edge region spans about 2 * asin(0.553) / 2 pi of the 234 dots on each side.
  const double share = 2 * std::asin(edge_rows / 192) / (2 * 3.14159) * 234;
  EXPECT_NEAR(left, share, 2);
  EXPECT_NEAR(right, share, 2);
  const Ellipse fit = fit_ellipse(inside);
  EXPECT_NEAR(fit.half_width, 384, 1.5);
  EXPECT_NEAR(fit.half_height, 192, 0.5);

  smith::graphics_screen();
  smith::draw_chart();  // the whole chart draws as well
  EXPECT_FALSE(pixels_of(0).empty());
}

// Correction factor 0.9 (a calibration of 100 and 90) gives an outer circle
// 0.8 * 0.675 * 640 = 345.6 pixels wide and 0.8 * 480 = 384 high.
TEST_F(ChartFrameTest, CorrectedCircleIs346WideAnd384High) {
  state.correction_factor = 0.9f;
  state.aspect_factor = static_cast<float>(480 * 0.9 / 640);
  prepared();
  chart.circle_diameter = 0.8f;
  chart.x_offset = 0;
  chart.y_offset = 0;
  smith::trace_circle();
  const auto dots = lit_pixels();
  int min_x = 640, max_x = -1, min_y = 480, max_y = -1;
  for (const Pixel& p : dots) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  EXPECT_EQ(max_x - min_x, 346);
  EXPECT_EQ(max_y - min_y, 384);
  const Ellipse fit = fit_ellipse(dots);
  EXPECT_NEAR(2 * fit.half_width, 345.6, 1);
  EXPECT_NEAR(2 * fit.half_height, 384, 1);
}

TEST_F(ChartFrameTest, ZeroOrNegativeCorrectionFactorStillDraws) {
  for (const float factor : {0.0f, -1.0f, -1e30f}) {
    state.correction_factor = factor;
    state.aspect_factor = static_cast<float>(480.0 * factor / 640);
    smith::draw_chart();
    EXPECT_FALSE(lit_pixels().empty()) << factor;
  }
  state.correction_factor = 0;
  state.aspect_factor = 0;
  smith::draw_chart();
  // Squeezed into the vertical line through the centre (and the caption).
  for (const Pixel& p : lit_pixels()) {
    if (p.y < 336 || p.y >= 352) {
      EXPECT_EQ(p.x, 320) << p.y;
    }
  }
}

}  // namespace

namespace {

// Through the whole program: F draws, any key (a menu letter, an extended key)
// returns to the menu without acting as a choice.
TEST(ChartDialogue, AnyKeyEndsTheChartAndIsNotAMenuChoice) {
  for (const char* keys : {"FCL", "F{F1}L", "FLL"}) {
    const auto run = testing_support::run_keys(keys);
    ASSERT_EQ(run.screens.size(), 4u) << keys;
    EXPECT_EQ(run.kinds[1], "key") << keys;
    EXPECT_EQ(run.screens[1][21], " SWR-circle 3") << keys;
    EXPECT_EQ(run.screens[2][0], "         -- MENU --") << keys;
    EXPECT_EQ(run.bells, 1) << keys;
    EXPECT_EQ(run.status, 0) << keys;
  }
}

}  // namespace
