// The result table: SWR of a point, the table on the screen and on paper,
// and accepting or discarding a section's results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loads/result_table.h"
#include "menu/start_up.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/in_process.h"
#include "support/section_table.h"

namespace {

using testing_support::run_keys;

struct SwrCase {
  float r_ohm;
  float x_ohm;
  float z0_ohm;
  float swr;
};

float swr_of(float r_ohm, float x_ohm, float z0_ohm) {
  smith::new_run();
  smith::state.chart_z0 = z0_ohm;
  smith::state.new_r[3] = r_ohm;
  smith::state.new_x[3] = x_ohm;
  return smith::point_swr(3);
}

TEST(PointSwr, CutToOneDecimalFromTheSingleSteps) {
  // Worked by hand: |G| = |Z - Z0| / |Z + Z0|, SWR = (1 + |G|) / (1 - |G|),
  // cut (not rounded) to a tenth.
  const SwrCase cases[] = {
      {50, 0, 50, 1.0f},    {100, 0, 50, 2.0f}, {25, 0, 50, 2.0f},
      {26, -24, 50, 2.4f},                                           // 2.48 is cut, not rounded up
      {370, 180, 50, 9.1f}, {150, 0, 75, 2.0f}, {50, 50, 50, 2.6f},  // 2.618
      {65, 0, 50, 1.2f},    // exactly 1.3, but its single lies just below
      {-10, 0, 50, -5.0f},  // R * Z0 < 0: |G| = 1.5 and a negative SWR
  };
  for (const SwrCase& c : cases) {
    EXPECT_EQ(swr_of(c.r_ohm, c.x_ohm, c.z0_ohm), c.swr)
        << "R " << c.r_ohm << " X " << c.x_ohm << " against " << c.z0_ohm;
  }
}

TEST(PointSwr, NoFiniteValueWithoutResistanceOrOnMinusZ0) {
  EXPECT_TRUE(std::isinf(swr_of(0, 0, 50)));
  EXPECT_TRUE(std::isinf(swr_of(0, -30, 50)));
  EXPECT_TRUE(std::isinf(swr_of(40, 10, 0)));
  EXPECT_TRUE(std::isnan(swr_of(-50, 0, 50)));
}

// The demonstration set at chart_z0 50. The SWR column was worked out apart
// from this program (Python, each of a, b, g and s rounded to single as the
// table rule says); point 1 is 6425.04 in exact arithmetic, 6424.59 in
// single steps.
const std::vector<std::string> demo_table = {
    "",
    "L=    0.0 uH C=    0.0 pF R=    0.0 ohm",
    "Fr. MHz      R     jX    SWR",
    "=======   ====   ====    ===",
    "    1.6    2.0 -800.0 6424.5",
    "    1.8    3.0 -550.0 2033.3",
    "    2.0    4.0 -480.0 1164.5",
    "    2.5    5.0 -350.0  500.0",
    "    3.0    6.0 -300.0  308.4",
    "    4.0    8.0 -180.0   87.3",
    "    5.0   13.0 -110.0   22.6",
    "    7.0   43.0   30.0    1.9",
    "    8.0  105.0  110.0    4.6",
    "   10.0  370.0  180.0    9.1",
    "   16.0   35.0 -100.0    7.7",
    "   18.0   20.0  -35.0    3.8",
    "   24.0  184.0  -70.0    4.2",
    "   27.0   42.5  -69.0    4.0",
    "   30.0   26.0  -24.0    2.4",
};

std::vector<std::string> review_screen(const std::vector<std::string>& table) {
  std::vector<std::string> rows = table;
  rows.resize(30);
  rows[21] = "A. Proceed results.";
  rows[22] = "B. Discard results.";
  rows[23] = "   Choice (A-B)";  // the log drops the trailing blank
  return rows;
}

// The printer's bytes for a table: every line double spaced, CR LF, and the
// dashes that close it on paper.
std::string on_paper(const std::vector<std::string>& table) {
  std::string bytes;
  for (const std::string& line : table) bytes += line + "\r\n\r\n";
  bytes += std::string(29, '-') + "\r\n\r\n";
  return bytes;
}

TEST(ResultTable, DemonstrationSetOnScreenAndPaper) {
  const auto run = run_keys("GC\nAL");
  ASSERT_EQ(run.status, 0);
  // Screens: menu, menu with the printer on, count question, table.
  ASSERT_GE(run.screens.size(), 4u);
  EXPECT_EQ(run.kinds[3], "key");
  EXPECT_EQ(run.screens[3], review_screen(demo_table));
  EXPECT_EQ(run.printed, on_paper(demo_table));
  for (const auto& screen : run.screens)
    for (const std::string& row : screen) EXPECT_EQ(row.find("---"), std::string::npos);
}

TEST(ResultTable, NothingOnPaperWhileThePrinterIsOff) {
  const auto run = run_keys("C\nAEBL");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.printed, "");
}

TEST(ResultTable, CursorBelowTheLastRowWhenShownAlone) {
  const auto shown = testing_support::run_operation("", [] {
    smith::state.point_count = 2;
    smith::state.new_r[1] = smith::state.new_r[2] = 50;
    smith::show_result_table();
  });
  EXPECT_EQ(shown.status, -1);
  EXPECT_EQ(shown.after[4], "    0.0   50.0    0.0    1.0");
  EXPECT_EQ(shown.after[5], "    0.0   50.0    0.0    1.0");
  EXPECT_EQ(shown.after[6], "");
}

TEST(ReviewResults, BeforeAnyLoadNoRowsAndTheChoiceStillAsked) {
  // C, Return and Up are not choices: the same screen waits again, silently.
  const auto run = run_keys("EC\n{Up}AL");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> empty_table = {
      "",
      "L=    0.0 uH C=    0.0 pF R=    0.0 ohm",
      "Fr. MHz      R     jX    SWR",
      "=======   ====   ====    ===",
  };
  ASSERT_EQ(run.screens.size(), 7u);  // menu, 4 x choice, menu, end
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(run.screens[n], review_screen(empty_table)) << n;
  EXPECT_EQ(run.bells, 0);
  EXPECT_EQ(run.screens[5][0], "         -- MENU --");
}

TEST(ReviewResults, ChoiceTextEndsWithOneBlank) {
  const auto run = testing_support::run_operation("b", smith::review_results);
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0][23], "   Choice (A-B) ");
}

// A series resistor of 100 ohm, then the table from menu E.
std::vector<std::string> table_after_series_r(char choice) {
  const auto run = run_keys(std::string("C\nADL100\n") + choice + "EAL");
  EXPECT_EQ(run.status, 0);
  for (int i = 1; i <= 15; ++i) {  // the menu is reached with nothing pending
    EXPECT_EQ(smith::state.new_r[i], smith::state.load_r[i]) << i;
    EXPECT_EQ(smith::state.new_x[i], smith::state.load_x[i]) << i;
  }
  const auto tables = testing_support::review_screens(run);
  EXPECT_EQ(tables.size(), 3u);  // after entry, after the section, from E
  return tables.back();
}

TEST(ReviewResults, AcceptKeepsTheSectionDiscardDropsIt) {
  const auto accepted = table_after_series_r('A');
  EXPECT_EQ(accepted[0], testing_support::section_of('L').menu_line);
  EXPECT_EQ(accepted[1], "L=    0.0 uH C=    0.0 pF R=  100.0 ohm");
  // SWRs worked out apart from this program, in single steps: 128.01, 2.63.
  EXPECT_EQ(accepted[4], "    1.6  102.0 -800.0  128.0");
  EXPECT_EQ(accepted[18], "   30.0  126.0  -24.0    2.6");

  const auto discarded = table_after_series_r('b');
  EXPECT_EQ(discarded[0], testing_support::section_of('L').menu_line);  // the title and value stay
  EXPECT_EQ(discarded[1], "L=    0.0 uH C=    0.0 pF R=  100.0 ohm");
  for (int row = 4; row <= 18; ++row) EXPECT_EQ(discarded[row], demo_table[row]) << row;
}

TEST(ReviewResults, NoFiniteSwrShowsAsterisks) {
  // R 0 and R -50 against 50 ohm; the other fields and the choice go on.
  const auto run = run_keys("C2\n10\n0\n30\n20\n-50\n0\nBEAL");
  ASSERT_EQ(run.status, 0);
  const auto tables = testing_support::review_screens(run);
  ASSERT_EQ(tables.size(), 2u);
  const auto& table = tables[1];
  EXPECT_EQ(table[4], "   10.0    0.0   30.0*******");
  EXPECT_EQ(table[5], "   20.0  -50.0    0.0*******");
  EXPECT_EQ(table[21], "A. Proceed results.");
}

TEST(AnyKeyPrompt, AtColumnSevenOfRow23AndTakesAnyKey) {
  for (const char* key : {"\n", "{Up}", "x"}) {
    const auto run = testing_support::run_operation(key, smith::any_key_prompt);
    EXPECT_EQ(run.status, -1) << key;
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0][23], "       < any key to continue>");
  }
}

}  // namespace
