// Menu choice C: the count, the frequencies and loads, the demonstration set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/load_entry.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/in_process.h"

namespace {

using testing_support::run_keys;
using testing_support::run_operation;

TEST(LoadEntry, OnePointAskedInThreeQuestions) {
  const auto run = run_operation("1\n14\n50\n-10\nA", smith::enter_loads);
  EXPECT_EQ(run.status, -1);
  ASSERT_EQ(run.screens.size(), 5u);  // count, three questions, the choice
  // The fourth screen is the wait for the reactive part, so the three earlier answers are echoed
  // on it and the last question is still open.
  const std::vector<std::string>& asked = run.screens[3];
  EXPECT_EQ(asked[0], "<Rtn>=demo 10 meter long vertical.");
  EXPECT_EQ(asked[1], "How many frequencies (max 15)? 1");
  EXPECT_EQ(asked[2], "Frequency  1  in MHz ? 14");
  EXPECT_EQ(asked[3], "");
  EXPECT_EQ(asked[4], "Real part of load at  14  MHz? 50");
  EXPECT_EQ(asked[5], "");
  EXPECT_EQ(asked[6], "Reactive (J-part) of load ? ");
  // 50 - j10 against 50 ohm: |G| = 10 / sqrt(10100), SWR 1.221.
  EXPECT_EQ(run.screens[4][4], "   14.0   50.0  -10.0    1.2");
  EXPECT_EQ(smith::state.point_count, 1);
  // Points are stored from slot 1. After A the load and its candidate hold the same value.
  EXPECT_EQ(smith::state.load_x[1], -10);
  EXPECT_EQ(smith::state.new_x[1], -10);
}

TEST(LoadEntry, FirstQuestionOfThreePoints) {
  const auto run = run_operation("3\n", smith::enter_loads);
  // The keys run out at the first frequency question, which leaves two waits: the count and that
  // question.
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[1][2], "Frequency  1  in MHz ? ");
}

// The limits apply to the number as typed, not to its whole part: 15.5 is refused although it
// would cut to 15. "abc" reads as 0 and is refused, while an empty answer is no number at all and
// selects the set.
TEST(LoadEntry, CountsOutside1To15AskedAgainOnAClearedScreen) {
  // Return alone at the repeated question still takes the demonstration set.
  const auto run = run_operation("0\n16\n-3\n0.5\n15.5\nabc\n\nA", smith::enter_loads);
  EXPECT_EQ(run.status, -1);
  // Six refused counts and the final Return make seven waits at the question; the eighth is the
  // table.
  ASSERT_EQ(run.screens.size(), 8u);
  std::vector<std::string> question(30);
  question[0] = "<Rtn>=demo 10 meter long vertical.";
  question[1] = "How many frequencies (max 15)? ";
  for (int n = 0; n < 7; ++n) EXPECT_EQ(run.screens[n], question) << n;
  EXPECT_EQ(smith::state.point_count, 15);
  EXPECT_EQ(run.screens[7][18], "   30.0   26.0  -24.0    2.4");
}

// Points 1 and 2 lie within a count of 2.5 and point 3 does not, so two points are asked for and
// listed. The count itself stays 2.5 in the state, so code that loops over the points has to
// compare against a fraction.
TEST(LoadEntry, FractionalCountKeptAndCoversTheWholePoints) {
  const auto run = run_keys("C2.5\n3\n10\n0\n7\n20\n5\nAEAL");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(smith::state.point_count, 2.5f);
  const auto tables = testing_support::review_screens(run);
  ASSERT_EQ(tables.size(), 2u);  // after entry, and from E
  for (const auto& table : tables) {
    // 10 ohm against 50: |G| = 40 / 60, so the SWR is (5 / 3) / (1 / 3) = 5.
    EXPECT_EQ(table[4], "    3.0   10.0    0.0    5.0");
    EXPECT_EQ(table[5], "    7.0   20.0    5.0    2.5");  // 2.52 by hand
    EXPECT_EQ(table[6], "");
  }
}

TEST(LoadEntry, LeadingNumberOfTheCountAnswer) {
  const auto run = run_operation("2 points\n", smith::enter_loads);
  // A second screen means that the count was taken and the first frequency question reached.
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(smith::state.point_count, 2);
}

// A new entry overwrites only the slots it fills. The point count, not the contents of the arrays,
// decides how many rows a table has.
TEST(LoadEntry, FewerPointsAfterTheDemonstrationSetShowOnlyThose) {
  const auto run = run_keys("C\nAC2\n1\n50\n0\n2\n50\n0\nAEAL");
  ASSERT_EQ(run.status, 0);
  const auto tables = testing_support::review_screens(run);
  ASSERT_EQ(tables.size(), 3u);  // the set, the two points, from E
  const auto& table = tables[2];
  EXPECT_EQ(table[4], "    1.0   50.0    0.0    1.0");
  EXPECT_EQ(table[5], "    2.0   50.0    0.0    1.0");
  EXPECT_EQ(table[6], "");
  // The 2 MHz typed for the second point went to slot 2; this equal value is the third frequency
  // of the demonstration set.
  EXPECT_EQ(smith::state.freq[3], 2.0f);  // left from the set, unseen
}

TEST(DemoPoints, TheMeasuredVertical) {
  const float expected[15][3] = {
      {1.6f, 2, -800}, {1.8f, 3, -550},  {2.0f, 4, -480}, {2.5f, 5, -350},  {3.0f, 6, -300},
      {4.0f, 8, -180}, {5.0f, 13, -110}, {7.0f, 43, 30},  {8.0f, 105, 110}, {10, 370, 180},
      {16, 35, -100},  {18, 20, -35},    {24, 184, -70},  {27, 42.5f, -69}, {30, 26, -24},
  };
  const auto run = run_operation("\nA", smith::enter_loads);
  EXPECT_EQ(run.status, -1);
  for (int i = 1; i <= 15; ++i) {
    // The expected rows count from 0 and the state's slots from 1, hence i - 1. The comparison is
    // exact, so each stored value must be the same single as its literal here.
    EXPECT_EQ(smith::state.freq[i], expected[i - 1][0]) << i;
    EXPECT_EQ(smith::state.load_r[i], expected[i - 1][1]) << i;
    EXPECT_EQ(smith::state.load_x[i], expected[i - 1][2]) << i;
    // With the set accepted, the candidates equal the loads, so nothing is pending when the next
    // section starts.
    EXPECT_EQ(smith::state.new_r[i], expected[i - 1][1]) << i;
    EXPECT_EQ(smith::state.new_x[i], expected[i - 1][2]) << i;
  }
}

}  // namespace
