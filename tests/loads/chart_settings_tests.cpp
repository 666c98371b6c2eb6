// Menu choices A and B: the normalising impedance and the VSWR circle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/chart_settings.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/in_process.h"

namespace {

using testing_support::run_keys;
using testing_support::run_operation;

struct Z0Case {
  const char* typed;
  float z0_ohm;
  const char* kept_text;
};

// Only an empty answer takes the default of 50. Text without a leading number gives 0, and zero
// and negative values are taken as they are. The kept text is the whole answer without its outer
// blanks, so "60ohm" stays beside the number 60.
TEST(ChartZ0, AnswerTakenAsItsLeadingNumberReturnIs50) {
  const Z0Case cases[] = {
      {"", 50, ""},
      {"75", 75, "75"},
      {"0", 0, "0"},
      {"-20", -20, "-20"},
      {"abc", 0, "abc"},
      {"60ohm", 60, "60ohm"},
      {"  12.5  ", 12.5f, "12.5"},
  };
  for (const Z0Case& c : cases) {
    const auto run = run_operation(std::string(c.typed) + "\n", smith::enter_chart_z0);
    EXPECT_EQ(run.status, -1) << c.typed;
    EXPECT_EQ(smith::state.chart_z0, c.z0_ohm) << c.typed;
    EXPECT_EQ(smith::state.chart_z0_text, c.kept_text) << c.typed;
  }
}

TEST(ChartZ0, QuestionOnTwoLinesWithTheAnswerBehindTheHint) {
  const auto run = run_operation("75\n", smith::enter_chart_z0);
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0][0], "Normalised impedance for the chart? ");
  EXPECT_EQ(run.screens[0][1], "<Return> is 50 ohm! ? ");
  // The screens are taken at the waits, before the answer is typed, so the echoed 75 shows only in
  // the screen afterwards.
  EXPECT_EQ(run.after[1], "<Return> is 50 ohm! ? 75");
}

TEST(ChartZ0, SwrOfLaterTablesFollowsIt) {
  // One point of 75 ohm: matched against 75, 1.5 against 50.
  const auto run = run_keys("A75\nC1\n7\n75\n0\nAA\nEAL");
  // The second A is answered with Return alone, which puts 50 back before E lists the same point
  // again: |G| = 25 / 125 = 0.2 and 1.2 / 0.8 = 1.5.
  ASSERT_EQ(run.status, 0);
  const auto tables = testing_support::review_screens(run);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0][4], "    7.0   75.0    0.0    1.0");
  EXPECT_EQ(tables[1][4], "    7.0   75.0    0.0    1.5");
}

// Unlike the chart impedance, the text here is made from the number: "2.50" is kept as "2.5" and
// "4x" as "4". Both registers end up with the same value and text.
TEST(VswrCircle, ReturnGives3AndTheTextIsTheFormattedValue) {
  const struct {
    const char* typed;
    float value;
    const char* text;
  } cases[] = {
      {"", 3, "3"}, {"2.50", 2.5f, "2.5"}, {"1", 1, "1"}, {"4x", 4, "4"}, {"1E1", 10, "10"}};
  for (const auto& c : cases) {
    const auto run = run_operation(std::string(c.typed) + "\n", smith::enter_vswr_circle);
    EXPECT_EQ(run.status, -1) << c.typed;
    EXPECT_EQ(smith::state.vswr_value, c.value) << c.typed;
    EXPECT_EQ(smith::state.vswr_text, c.text) << c.typed;
    EXPECT_EQ(smith::state.num_reg, c.value) << c.typed;
    EXPECT_EQ(smith::state.text_reg, c.text) << c.typed;
  }
}

TEST(VswrCircle, BelowOneAskedAgainOnAClearedScreen) {
  const auto run = run_operation("0.99\n0\n-2\nabc\n2\n", smith::enter_vswr_circle);
  EXPECT_EQ(run.status, -1);
  std::vector<std::string> question(30);
  question[2] = "What value of VSWR-circle? ";
  question[3] = "<Return> is 3? ";
  // Four refused answers and the accepted 2 make five waits; "abc" counts as 0 and is refused too.
  // Comparing all 30 rows shows that no earlier answer is left on the screen.
  ASSERT_EQ(run.screens.size(), 5u);
  for (const auto& screen : run.screens) EXPECT_EQ(screen, question);
  EXPECT_EQ(smith::state.vswr_value, 2);
  EXPECT_EQ(smith::state.vswr_text, "2");
}

}  // namespace
