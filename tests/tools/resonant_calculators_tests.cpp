// Menu choices I and J: the inductor or capacitor of a reactance at a
// frequency, below the table of the present impedances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "support/dialogue.h"
#include "tools/resonant_calculators.h"

namespace {

using testing_support::run_keys;

// The screen that waits for the key after the result, and the one after it.
struct Shown {
  std::vector<std::string> result;
  std::vector<std::string> next;
};

Shown shown(const testing_support::Run& run, std::size_t result_screen) {
  EXPECT_EQ(run.status, 0);
  EXPECT_GT(run.screens.size(), result_screen + 1);
  if (run.screens.size() <= result_screen + 1) return {};
  EXPECT_EQ(run.kinds[result_screen], "key");
  return {run.screens[result_screen], run.screens[result_screen + 1]};
}

// The number between the result text and its unit.
double value_in(const std::string& line, const std::string& lead) {
  EXPECT_EQ(line.rfind(lead, 0), 0u) << line;
  return std::strtod(line.c_str() + lead.size(), nullptr);
}

TEST(ResonantInductor, FourteenMhzAndHundredOhm) {
  // Screens: menu, frequency, reactance, result, menu, end.
  const auto run = run_keys("I14\n100\n L");
  const Shown s = shown(run, 3);
  ASSERT_FALSE(s.result.empty());
  // No points: the table ends at row 3, two empty lines follow.
  EXPECT_EQ(s.result[2], "Fr. MHz      R     jX    SWR");
  EXPECT_EQ(s.result[4], "");
  EXPECT_EQ(s.result[5], "");
  EXPECT_EQ(s.result[6], "Resonant freq. (MHz): ? 14");
  EXPECT_EQ(s.result[7], "Give complex part (ohms): ? 100");
  // 100 / (2 * 3.14159 * 14e6) H, worked out apart in single steps: 1.136822.
  EXPECT_EQ(s.result[8], "The resonant inductor is:  1.136822  uH");
  EXPECT_NEAR(value_in(s.result[8], "The resonant inductor is: "), 1.14, 0.005);
  EXPECT_EQ(s.next[0], "         -- MENU --");
  EXPECT_FLOAT_EQ(smith::state.last_l_uh, 1.136822f);
}

TEST(ResonantCapacitor, FourteenMhzAndHundredOhm) {
  const auto run = run_keys("J14\n100\n L");
  const Shown s = shown(run, 3);
  ASSERT_FALSE(s.result.empty());
  // 1 / (2 * 3.14159 * 14e6 * 100) F times the single 1e12: 113.6822.
  EXPECT_EQ(s.result[8], "The resonant capacitor is:  113.6822  pF");
  EXPECT_NEAR(value_in(s.result[8], "The resonant capacitor is: "), 114, 0.5);
  EXPECT_EQ(s.next[0], "         -- MENU --");
}

// The farad value is scaled by 1e12 in single precision (999999995904), not
// by the exact power of ten; the two differ in the last bit of the stored
// value for these answers, though not in the seven digits on the screen.
TEST(ResonantCapacitor, ScalesByTheSinglePrecisionTera) {
  const struct {
    const char* keys;
    float stored;  // with the exact 1e12 it would be the next float up
  } cases[] = {
      {"J1\n7\n L", 22736.4375f},
      {"J1\n28\n L", 5684.10938f},
  };
  for (const auto& c : cases) {
    const auto run = run_keys(c.keys);
    EXPECT_EQ(run.status, 0) << c.keys;
    EXPECT_EQ(smith::state.last_c_pf, c.stored) << c.keys;
  }
}

TEST(ResonantCalculators, BelowTheFifteenRowsOfTheDemonstrationSet) {
  // Screens: menu, count, table, menu, frequency, reactance, result.
  const auto run = run_keys("C\nAI3.5\n-300\n L");
  const Shown s = shown(run, 6);
  ASSERT_FALSE(s.result.empty());
  EXPECT_EQ(s.result[18], "   30.0   26.0  -24.0    2.4");
  EXPECT_EQ(s.result[19], "");
  EXPECT_EQ(s.result[20], "");
  EXPECT_EQ(s.result[21], "Resonant freq. (MHz): ? 3.5");
  EXPECT_EQ(s.result[22], "Give complex part (ohms): ? -300");
  EXPECT_EQ(s.result[23].rfind("The resonant inductor is: -13.6", 0), 0u) << s.result[23];
  EXPECT_NEAR(smith::state.last_l_uh, -300 / (2 * 3.14159 * 3.5), 1e-4);
}

struct OddCase {
  const char* keys;
  const char* result_line;
};

TEST(ResonantCalculators, SignsZerosAndNoFiniteValue) {
  const OddCase cases[] = {
      {"I14\n-100\n L", "The resonant inductor is: -1.136822  uH"},
      {"J14\n-100\n L", "The resonant capacitor is: -113.6822  pF"},
      {"I14\n0\n L", "The resonant inductor is:  0  uH"},
      {"I\n100\n L", "The resonant inductor is:  Inf  uH"},  // frequency 0
      {"I\n-100\n L", "The resonant inductor is: -Inf  uH"},
      {"I0\n0\n L", "The resonant inductor is:  NaN  uH"},
      {"J14\n0\n L", "The resonant capacitor is:  Inf  pF"},  // reactance 0
      {"J\n100\n L", "The resonant capacitor is:  Inf  pF"},
  };
  for (const OddCase& c : cases) {
    const auto run = run_keys(c.keys);
    const Shown s = shown(run, 3);
    ASSERT_FALSE(s.result.empty()) << c.keys;
    EXPECT_EQ(s.result[8], c.result_line) << c.keys;
    EXPECT_EQ(s.next[0], "         -- MENU --") << c.keys;
  }
}

TEST(ResonantCalculators, NoFiniteValueKeptAsIs) {
  run_keys("J14\n0\n L");
  EXPECT_TRUE(std::isinf(smith::state.last_c_pf));
  run_keys("I0\n0\n L");
  EXPECT_TRUE(std::isnan(smith::state.last_l_uh));
}

TEST(ResonantCalculators, NewValuesInTheSectionMenuAndTheNextTable) {
  // Inductor, capacitor, then the section menu (N adds nothing), then E.
  const auto run = run_keys("I14\n100\n J14\n100\n DNAEAL");
  ASSERT_EQ(run.status, 0);
  bool menu_seen = false;
  for (std::size_t n = 0; n < run.screens.size(); ++n) {
    if (run.screens[n][1] != "Choose type of matching section") continue;
    menu_seen = true;
    EXPECT_EQ(run.screens[n][0], " 1.136822  uH.      113.6822  pF.");
  }
  EXPECT_TRUE(menu_seen);
  const auto tables = testing_support::review_screens(run);
  ASSERT_EQ(tables.size(), 2u);  // after N, from E
  for (const auto& table : tables) EXPECT_EQ(table[1], "L=    1.1 uH C=  113.7 pF R=    0.0 ohm");
}

TEST(ResonantCalculators, OnlyTheTableReachesThePrinter) {
  // With the echo on, the questions and the answer stay off paper; the table
  // they start with is echoed like every result table.
  const auto table_only = run_keys("GEAL");
  const auto inductor = run_keys("GI14\n100\n L");
  const auto capacitor = run_keys("GJ14\n100\n L");
  EXPECT_FALSE(table_only.printed.empty());
  EXPECT_EQ(inductor.printed, table_only.printed);
  EXPECT_EQ(capacitor.printed, table_only.printed);
  EXPECT_EQ(run_keys("I14\n100\n J14\n100\n L").printed, "");
}

}  // namespace
