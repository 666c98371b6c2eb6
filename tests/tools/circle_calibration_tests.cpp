/*
 * Drives the calibration dialogue with typed keys and checks the screens, the two factors left in
 * the shared state and the size of the chart drawn next. The correction factor is vertical over
 * horizontal, and the aspect factor is that times 480 / 640. The cases count on run_keys beginning
 * from the start-up factors, so a test that needs an earlier 0.9 calibrates with 100 and 90 first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "tools/circle_calibration.h"

namespace {

using smith::state;
using testing_support::joined;
using testing_support::run_keys;

// The screen's first rows as the log shows them, padded to 30 lines.
std::string screen_of(std::vector<std::string> rows) {
  rows.resize(30);
  return joined(rows);
}

TEST(CircleCalibration, HundredAndNinetyGiveFactorPointNine) {
  const auto run = run_keys("K100\n90\n xL");
  ASSERT_GE(run.screens.size(), 4u);
  std::vector<std::string> rows = {
      "Possibly you have to adjust the",
      "parameters for a nice Smith circle",
      "",
      "The correction factor is now:  1",
      "",
      "Measure the vertical and horizontal",
      "diameter in millimeters of your plotted",
      "circle on your screen or printer.",
      "",
      "Give horizontal value (mm)? 100",
      "Give vertical value   (mm)? 90",
      "The factor (CF) is now .9",
      "",
      "You can fixed it for your computer-",
      "screen or printer after line 25000.",
  };
  // Fifteen rows are listed; empty ones bring the count to 23, so that the prompt lands in row 23,
  // counted from 0.
  rows.resize(23);
  rows.push_back("       < any key to continue>");
  EXPECT_EQ(joined(run.screens[3]), screen_of(rows));
  EXPECT_EQ(run.kinds[3], "key");
  EXPECT_EQ(run.screens[4][0], "         -- MENU --");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(state.correction_factor, 0.9f);
  // 480 * 0.9 / 640 = 0.675, worked in double and narrowed once. EXPECT_EQ allows no rounding
  // difference, so the precision of the calculation matters.
  EXPECT_EQ(state.aspect_factor, static_cast<float>(480 * double(0.9f) / 640));
}

// The outer circle of the next chart: 0.8 * 0.675 * 640 = 345.6 pixels wide
// and 0.8 * 480 = 384 high. The run ends at the chart's wait.
TEST(CircleCalibration, NextChartIs346WideAnd384High) {
  const auto run = run_keys("K100\n90\n F");
  ASSERT_EQ(run.status, 3);
  // These start beyond the opposite edges, so the first lit pixel sets all four. With no pixel lit
  // the width would come out as -641 and the test fails.
  int min_x = 640, max_x = -1, min_y = 480, max_y = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (platform::screen.pixels[y][x] == 0) continue;
      // The caption's pixels lie in the first 120 columns and would otherwise count towards the
      // circle's width.
      if (y >= 336 && y < 352 && x < 120) continue;  // the caption
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
      min_y = std::min(min_y, y);
      max_y = std::max(max_y, y);
    }
  EXPECT_EQ(max_x - min_x, 346);
  EXPECT_EQ(max_y - min_y, 384);
  // (480 - 384) / 2 = 48, so the circle is centred vertically.
  EXPECT_EQ(min_y, 48);
}

struct FactorCase {
  const char* keys;
  float correction;
  float aspect;
};

TEST(CircleCalibration, FactorFromTheAnswers) {
  // The blank after a second answer dismisses the result. An empty answer shows no result, so
  // there the next menu key follows at once.
  const FactorCase cases[] = {
      {"K120\n120\n L", 1, 0.75f},
      {"K100mm\n90mm\n L", 0.9f, 0.675f},    // the leading number counts
      {"K100\n90\n K90\n90\n L", 1, 0.75f},  // replaced, not multiplied
      {"K100\n0\n L", 0, 0},                 // accepted: a vertical line
      {"K100\n-100\n L", -1, -0.75f},        // mirrored
      {"K\nL", 1, 0.75f},                    // Return alone: nothing changed
      {"K100\n\nL", 1, 0.75f},               // Return alone at the second
      {"K100\n90\n K\nL", 0.9f, 0.675f},     // a later empty answer keeps it
  };
  for (const FactorCase& c : cases) {
    const auto run = run_keys(c.keys);
    EXPECT_EQ(run.status, 0) << c.keys;
    EXPECT_FLOAT_EQ(state.correction_factor, c.correction) << c.keys;
    EXPECT_FLOAT_EQ(state.aspect_factor, c.aspect) << c.keys;
  }
}

TEST(CircleCalibration, ReturnAloneGoesStraightBackToTheMenu) {
  for (const char* keys : {"K\nL", "K100\n\nL"}) {
    const auto run = run_keys(keys);
    ASSERT_GE(run.screens.size(), 2u);
    // The last screen is the end of the run; the one before it is the menu that took the L.
    const auto& after = run.screens[run.screens.size() - 2];
    EXPECT_EQ(after[0], "         -- MENU --") << keys;
  }
}

TEST(CircleCalibration, HorizontalZeroLeavesBothFactors) {
  // abc has no leading number and counts as 0, so both strings must give the same notice.
  for (const char* keys : {"K100\n90\n K0\n L", "K100\n90\n Kabc\n L"}) {
    const auto run = run_keys(keys);
    ASSERT_GE(run.screens.size(), 6u) << keys;
    const auto& notice = run.screens[run.screens.size() - 3];
    EXPECT_EQ(notice[9].substr(0, 26), "Give horizontal value (mm)") << keys;
    EXPECT_EQ(notice[10], "") << keys;
    EXPECT_EQ(notice[11], "Horizontal value 0: factor not changed.") << keys;
    EXPECT_EQ(notice[23], "       < any key to continue>") << keys;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(state.correction_factor, 0.9f) << keys;
    EXPECT_EQ(state.aspect_factor, static_cast<float>(480 * double(0.9f) / 640)) << keys;
  }
}

TEST(CircleCalibration, ChartsAfterFactorsZeroAndBelowAreDrawn) {
  // The last factor, 1e38, is huge but below the single precision limit of about 3.4e38, so it is
  // not refused and the chart has to cope with it. The x answers the chart's wait, and status 0
  // shows that the run got back to the menu for the L.
  for (const char* keys : {"K100\n0\n FxL", "K100\n-90\n FxL", "K1\n1e38\n FxL"}) {
    const auto run = run_keys(keys);
    EXPECT_EQ(run.status, 0) << keys;
  }
}

}  // namespace

// Answers beyond single precision would give an infinite or undefined
// factor; it is refused as a width of 0 is, and the factors from the
// calibration before (0.9) stay. The next chart is still 346 pixels wide.
struct RefusedCase {
  const char* horizontal;
  const char* vertical;  // nullptr: not asked
};

TEST(CircleCalibration, FactorThatIsNoFiniteNumberIsRefused) {
  const RefusedCase cases[] = {
      {"1e39", "1e39"},                    // infinite over infinite
      {"1e-30", "1e30"},                   // 1e60, beyond single precision
      {"-1e-30", "1e30"}, {"1e-45", "1"},  // the smallest float: the quotient overflows
      {"0", nullptr},                      // the refusal that was there before
  };
  for (const RefusedCase& c : cases) {
    std::string keys = std::string("K100\n90\n K") + c.horizontal + "\n";
    if (c.vertical) keys += std::string(c.vertical) + "\n";
    const auto run = run_keys(keys + " F");
    ASSERT_GE(run.screens.size(), 9u) << keys;
    std::vector<std::string> rows = {
        "Possibly you have to adjust the",
        "parameters for a nice Smith circle",
        "",
        "The correction factor is now:  .9",
        "",
        "Measure the vertical and horizontal",
        "diameter in millimeters of your plotted",
        "circle on your screen or printer.",
        "",
        std::string("Give horizontal value (mm)? ") + c.horizontal,
    };
    // With this question on the screen the message sits one row lower than after a horizontal 0;
    // its wording is the same for both.
    if (c.vertical) rows.push_back(std::string("Give vertical value   (mm)? ") + c.vertical);
    rows.push_back("");
    rows.push_back("Horizontal value 0: factor not changed.");
    rows.resize(23);
    rows.push_back("       < any key to continue>");
    // Counted from the end, since the vertical question adds a screen in some cases only.
    const auto& notice = run.screens[run.screens.size() - 4];
    EXPECT_EQ(joined(notice), screen_of(rows)) << keys;
    EXPECT_EQ(run.status, 3) << keys;  // at the chart's wait
    EXPECT_EQ(state.correction_factor, 0.9f) << keys;
    EXPECT_EQ(state.aspect_factor, static_cast<float>(480 * double(0.9f) / 640)) << keys;
    int min_x = 640, max_x = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (platform::screen.pixels[y][x] != 0 && !(y >= 336 && y < 352 && x < 120)) {
          min_x = std::min(min_x, x);
          max_x = std::max(max_x, x);
        }
    // A width of 346 shows that 0.9 was used: the start-up factor 1 would give 0.8 * 0.75 * 640 =
    // 384.
    EXPECT_EQ(max_x - min_x, 346) << keys;
  }
}
