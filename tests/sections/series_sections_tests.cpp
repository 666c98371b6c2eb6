/*
 * Checks the five operations that put a component in series with the load: their questions, the
 * values they store, and the impedance they compute. Each test types answers ahead through the
 * harness, then looks at the returned screen and candidates or at the global smith::state, which
 * holds the values of the latest run. Expected reactances come from hand-worked figures and, where
 * ngspice is installed, from equivalent circuits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section_harness.h"
#include "sections/series_sections.h"
#include "simulator_check.h"
#include "spice_reference.h"
#include "state/program_state.h"
#include "support/section_table.h"

namespace sections_testing {
namespace {

using smith::add_series_capacitor;
using smith::add_series_inductor;
using smith::add_series_resistor;
using smith::add_series_tuned_parallel;
using smith::add_series_tuned_series;
using testing::ElementsAre;
using testing_support::top;

// expect_dialogue also requires that all keys are read; the closing empty row shows that nothing
// is written below the last answer.
TEST(SeriesSections, HeadingsAndQuestionsAsTheUserSeesThem) {
  expect_dialogue(add_series_capacitor, "100\n", {"What is value (in pf) ? 100", ""});
  expect_dialogue(add_series_inductor, "2.2\n", {"What is value (in uH)? 2.2", ""});
  // Here the question line ends with the present value, 0 after start-up, and the answer goes on a
  // line of its own after a bare question mark.
  expect_dialogue(
      add_series_tuned_series, "47\n3.3\n",
      {"What is value of C (in pf)  0", "? 47", "What is value of L (in uh)  0", "? 3.3", ""});
  expect_dialogue(add_series_tuned_parallel, "100\n1\n",
                  {"What is value of C (in pf) ? 100", "What is value of L (in uH) ? 1", ""});
  expect_dialogue(add_series_resistor, "22\n", {"What value of R ? 22", ""});
}

TEST(SeriesSections, TunedSeriesShowsThePresentValuesBeforeAsking) {
  // The presets are made in the prepare callback because run_section begins from the start-up
  // state, which would wipe values set before the call.
  const SectionRun run = run_section(add_series_tuned_series, {}, "\n\n", [] {
    smith::state.last_c_pf = 150;
    smith::state.last_l_uh = 0.5f;
  });
  // The 0.5 is shown as .5, without a leading zero.
  EXPECT_THAT(
      top(run.screen, 5),
      ElementsAre(testing_support::heading_line(add_series_tuned_series),
                  "What is value of C (in pf)  150", "?", "What is value of L (in uh)  .5", "?"));
  // Return alone answers 0.
  EXPECT_EQ(smith::state.last_c_pf, 0);
  EXPECT_EQ(smith::state.last_l_uh, 0);
}

// A question handed to the input as its prompt is written again after a
// refused answer; one written before the input is not.
TEST(SeriesSections, RefusedAnswerRepeatsOnlyAPromptOfTheInput) {
  // The comma makes 1,5 a refused answer; the 2 that follows is accepted.
  const SectionRun inductor = run_section(add_series_inductor, {}, "1,5\n2\n");
  const SectionRun capacitor = run_section(add_series_capacitor, {}, "1,5\n2\n");
  // Counts the screen rows that contain the text, adding one for a row however often the text
  // occurs in it.
  auto count = [](const SectionRun& run, const std::string& text) {
    int n = 0;
    for (const std::string& row : run.screen) n += row.find(text) != std::string::npos;
    return n;
  };
  // One row holds the refused answer and a second the accepted one, since the whole question is
  // the input's prompt.
  EXPECT_EQ(count(inductor, "What is value (in uH)? "), 2);
  EXPECT_EQ(count(capacitor, "What is value (in pf) "), 1);
  EXPECT_EQ(count(capacitor, "Redo from start"), 1);
  // Reads the state left by the capacitor run, the later of the two.
  EXPECT_EQ(smith::state.last_c_pf, 2);
}

TEST(SeriesSections, StoresTheValuesAndLeavesTheOthers) {
  run_section(add_series_tuned_parallel, {}, "100\n1\n", [] { smith::state.last_r_ohm = 7; });
  EXPECT_EQ(smith::state.last_c_pf, 100);
  EXPECT_EQ(smith::state.last_l_uh, 1);
  EXPECT_EQ(smith::state.last_r_ohm, 7);
  // This run starts afresh, so the 100 stored above is gone and 5 is preset to show that the
  // resistor section leaves it alone.
  run_section(add_series_resistor, {}, "33\n", [] { smith::state.last_c_pf = 5; });
  EXPECT_EQ(smith::state.last_r_ohm, 33);
  EXPECT_EQ(smith::state.last_c_pf, 5);
}

// The figures worked out for the sections by hand, to the digits
// given there (tolerance one unit of the last digit).
TEST(SeriesSections, WorkedExamples) {
  // For the parallel pair at 1 MHz, the inductor has 6.2832 ohm and the capacitor -1591.55 ohm,
  // together 6.3081 ohm, which turns -100 into -93.6919. Cases with a tolerance of 0 must match
  // exactly. At 15.9155 MHz both reactances are about 100 ohm and cancel, so the load's 5 ohm
  // remains.
  expect_worked_examples({
      {"series C 100 pF at 14 MHz",
       add_series_capacitor,
       "100\n",
       {14, 50, 0},
       50,
       -113.682f,
       1e-3f},
      {"series L 1 uH at 14 MHz", add_series_inductor, "1\n", {14, 50, 0}, 50, 87.9645f, 1e-4f},
      {"parallel L-C in series at 1 MHz",
       add_series_tuned_parallel,
       "100\n1\n",
       {1, 50, -100},
       50,
       -93.6919f,
       1e-4f},
      {"series L of 0", add_series_inductor, "\n", {7, 43, 30}, 43, 30, 0},
      {"series R of 0", add_series_resistor, "\n", {7, 43, 30}, 43, 30, 0},
      {"series R of 22", add_series_resistor, "22\n", {7, 43, 30}, 65, 30, 0},
      {"series L-C in series at resonance",
       add_series_tuned_series,
       "100\n1\n",
       {15.9155f, 20, 5},
       20,
       5,
       2e-3f},
  });
}

TEST(SeriesSections, ParallelPairChangesSignThroughResonance) {
  // L = 1 uH and C = 100 pF resonate near 15.9155 MHz.
  const SectionRun run =
      run_section(add_series_tuned_parallel, {{15.8f, 50, 0}, {16.0f, 50, 0}}, "100\n1\n");
  // Below resonance the pair is inductive, about +6900 ohm at 15.8 MHz; above it capacitive, about
  // -9400 ohm at 16 MHz.
  EXPECT_GT(run.result[0].x, 1000);
  EXPECT_LT(run.result[1].x, -1000);
}

// Divisions by zero give IEEE infinities; the other points are still done.
TEST(SeriesSections, DivisionByZeroSpoilsOnlyItsPoint) {
  // Return alone enters 0 pF, so the reactance is minus infinity at both points while the
  // resistances keep their loaded values.
  const SectionRun no_capacitance =
      run_section(add_series_capacitor, {{14, 50, 0}, {7, 20, 10}}, "\n");
  EXPECT_TRUE(no_capacitance.returned());
  EXPECT_EQ(no_capacitance.result[0].r, 50);
  EXPECT_EQ(no_capacitance.result[1].r, 20);
  EXPECT_EQ(no_capacitance.result[0].x, -INFINITY);
  EXPECT_EQ(no_capacitance.result[1].x, -INFINITY);

  // The point of 0 MHz comes first, so the finite second result proves that the loop went on after
  // it.
  const SectionRun zero_freq =
      run_section(add_series_tuned_series, {{0, 50, 0}, {14, 50, 0}}, "100\n1\n");
  EXPECT_TRUE(zero_freq.returned());
  EXPECT_FALSE(std::isfinite(zero_freq.result[0].x));
  EXPECT_EQ(zero_freq.result[0].r, 50);
  // The inductor's 87.9645 ohm and the capacitor's -113.682 ohm add up to -25.7175 ohm at 14 MHz.
  EXPECT_NEAR(zero_freq.result[1].x, 87.9645 - 113.682, 2e-3);

  // The order is turned round here: the good point comes before the one at 0 MHz and must keep its
  // result.
  const SectionRun zero_freq_capacitor =
      run_section(add_series_capacitor, {{14, 50, 0}, {0, 50, 0}}, "100\n");
  EXPECT_NEAR(zero_freq_capacitor.result[0].x, -113.682, 1e-3);
  EXPECT_EQ(zero_freq_capacitor.result[1].x, -INFINITY);
}

// With a point count of 0 there is nothing to compute, yet both questions must be asked and both
// answers kept.
TEST(SeriesSections, NoPointsStillAsksAndStores) {
  const SectionRun run = run_section(add_series_tuned_series, {}, "10\n20\n");
  EXPECT_TRUE(run.returned());
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_EQ(smith::state.last_c_pf, 10);
  EXPECT_EQ(smith::state.last_l_uh, 20);
}

TEST(SeriesSections, FractionalCountCoversTheWholePointsBelowIt) {
  // The harness sets the count to 3 and the callback then replaces it with 2.5. Points 1 and 2 lie
  // within it and go from 10 to 15 ohm; point 3 lies beyond it and keeps its 10 ohm.
  const SectionRun run = run_section(add_series_resistor, {{1, 10, 0}, {2, 10, 0}, {3, 10, 0}},
                                     "5\n", [] { smith::state.point_count = 2.5f; });
  EXPECT_EQ(run.result[0].r, 15);
  EXPECT_EQ(run.result[1].r, 15);
  EXPECT_EQ(run.result[2].r, 10);
}

// Each section's equivalent circuit: the element from the port to the load.
TEST(SeriesSections, AgreeWithTheCircuitSimulator) {
  if (!ngspice_available()) GTEST_SKIP() << "ngspice is not installed: no circuit simulator check";
  // Gives the true component value for the real circuit, and one multiplied by lumped_scale when
  // the circuit has to imitate the program's own constants.
  auto scaled = [](double value, bool program) { return value * (program ? lumped_scale : 1); };
  // The netlist lambdas capture scaled by reference, so the cases must not outlive this test body.
  // The last field is the relative change that lumped_scale makes, and 0 for the resistor, which
  // has no scaling.
  const std::vector<SimulatorCase> cases = {
      {"series C 100 pF", add_series_capacitor, "100\n",
       [&](const Point&, bool program) {
         return "C{p} {p} {p}a " + spice_number(scaled(100e-12, program)) + "\n";
       },
       1 - lumped_scale},
      {"series C 4.7 pF", add_series_capacitor, "4.7\n",
       [&](const Point&, bool program) {
         // 4.7 has no exact float, so the circuit gets the rounded float widened to double, the
         // value a float answer holds; 100 and 47 need no such step.
         return "C{p} {p} {p}a " + spice_number(scaled(double(4.7f) * 1e-12, program)) + "\n";
       },
       1 - lumped_scale},
      {"series L 2.2 uH", add_series_inductor, "2.2\n",
       [&](const Point&, bool program) {
         return "L{p} {p} {p}a " + spice_number(scaled(double(2.2f) * 1e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"series L-C in series, 47 pF and 3.3 uH", add_series_tuned_series, "47\n3.3\n",
       [&](const Point&, bool program) {
         // The extra node {p}b joins the two parts end to end, so their reactances add.
         return "C{p} {p} {p}b " + spice_number(scaled(47e-12, program)) + "\n" +
                "L{p} {p}b {p}a " + spice_number(scaled(double(3.3f) * 1e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"series L-C in parallel, 100 pF and 1 uH", add_series_tuned_parallel, "100\n1\n",
       [&](const Point&, bool program) {
         // Both parts lie between the same two nodes, which makes them a parallel pair.
         return "C{p} {p} {p}a " + spice_number(scaled(100e-12, program)) + "\n" +
                "L{p} {p} {p}a " + spice_number(scaled(1e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"series L-C in parallel, 33 pF and 0.15 uH", add_series_tuned_parallel, "33\n.15\n",
       [&](const Point&, bool program) {
         return "C{p} {p} {p}a " + spice_number(scaled(33e-12, program)) + "\n" + "L{p} {p} {p}a " +
                spice_number(scaled(double(0.15f) * 1e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"series R 22", add_series_resistor, "22\n",
       [](const Point&, bool) { return std::string("R{p} {p} {p}a 22\n"); }, 0},
  };
  for (const SimulatorCase& c : cases) expect_agrees_with_simulator(c, simulator_points());
}

}  // namespace
}  // namespace sections_testing
