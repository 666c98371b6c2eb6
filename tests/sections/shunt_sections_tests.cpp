#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section_harness.h"
#include "sections/shunt_sections.h"
#include "simulator_check.h"
#include "spice_reference.h"
#include "state/program_state.h"
#include "support/section_table.h"

namespace sections_testing {
namespace {

using smith::add_shunt_capacitor;
using smith::add_shunt_inductor;
using smith::add_shunt_resistor;
using smith::add_shunt_tuned_parallel;
using smith::add_shunt_tuned_series;
using smith::shunt_combine;
using testing_support::top;

TEST(ShuntSections, HeadingsAndQuestionsAsTheUserSeesThem) {
  expect_dialogue(add_shunt_capacitor, "100\n", {"What is value of C (in pf) ? 100", ""});
  expect_dialogue(add_shunt_inductor, "1\n", {"What is value of L (in uH)? 1", ""});
  expect_dialogue(add_shunt_tuned_series, "150\n.8\n",
                  {"What is value of C (in pf) ? 150", "What is value of L (in uH) ? .8", ""});
  expect_dialogue(add_shunt_tuned_parallel, "82\n2.7\n",
                  {"What is value of C (in pf) ? 82", "What is value of L (in uH) ? 2.7", ""});
  expect_dialogue(add_shunt_resistor, "150\n", {"What value of R ? 150", ""});
}

// The capacitor question of the shunt parallel pair is the input's own
// prompt, so a refused answer shows it again.
TEST(ShuntSections, TunedParallelRepeatsItsCapacitorQuestion) {
  const SectionRun run = run_section(add_shunt_tuned_parallel, {}, "x\n82\n2.7\n");
  int asked = 0;
  for (const std::string& row : run.screen)
    asked += row.starts_with("What is value of C (in pf) ? ");
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(smith::state.last_c_pf, 82);
  EXPECT_EQ(smith::state.last_l_uh, 2.7f);
}

TEST(ShuntSections, WorkedExamples) {
  expect_worked_examples({
      {"shunt C 100 pF at 14 MHz",
       add_shunt_capacitor,
       "100\n",
       {14, 50, 0},
       41.8956f,
       -18.4266f,
       1e-4f},
      {"shunt L 1 uH at 14 MHz", add_shunt_inductor, "1\n", {14, 50, 0}, 37.7903f, 21.4804f, 1e-4f},
      {"shunt R 50", add_shunt_resistor, "50\n", {14, 50, 0}, 25, 0, 1e-6f},
      {"shunt C of 0", add_shunt_capacitor, "\n", {7, 43, 30}, 43, 30, 0},
      {"shunt L of 0", add_shunt_inductor, "\n", {7, 43, 30}, 0, 0, 0},
      {"shunt R of 0", add_shunt_resistor, "\n", {7, 43, 30}, 0, 0, 0},
      // A series pair that resonates (x_s = 0) shorts the load.
      {"series L-C across the load at resonance",
       add_shunt_tuned_series,
       "100\n1\n",
       {15.9155f, 50, 20},
       0,
       0,
       1e-3f},
  });
}

// The parallel combination of r + jx with j x_s, as a table of cases that
// follow from (r + jx) j x_s / (r + jx + j x_s).
TEST(ShuntSections, ShuntCombine) {
  struct Case {
    float r, x, x_s, want_r, want_x;
  };
  const Case cases[] = {
      {50, 0, 50, 25, 25},                // equal R and X in parallel
      {50, 0, -50, 25, -25},              //
      {0, 100, 100, 0, 50},               // two equal reactances
      {0, 100, -50, 0, -100},             // 100j || -50j = -100j
      {100, 50, 1e6f, 99.99f, 50.0075f},  // nearly open: nearly the load
      {100, 50, 0, 0, 0},                 // a short
      {30, -40, 40, 53.333333f, 40},      // resonant pair: the R is transformed
  };
  for (const Case& c : cases) {
    float r = -1;
    float x = -1;
    shunt_combine(c.r, c.x, c.x_s, r, x);
    SCOPED_TRACE(testing::Message() << c.r << " " << c.x << "j with " << c.x_s << "j across");
    EXPECT_NEAR(r, c.want_r, 1e-5 * (std::fabs(c.want_r) + 1));
    EXPECT_NEAR(x, c.want_x, 1e-5 * (std::fabs(c.want_x) + 1));
  }
}

TEST(ShuntSections, DivisionByZeroSpoilsOnlyItsPoint) {
  // 0 + j0 with a short across: 0 / 0.
  const SectionRun shorted = run_section(add_shunt_inductor, {{14, 50, 0}, {7, 0, 0}}, "\n");
  EXPECT_TRUE(shorted.returned());
  EXPECT_EQ(shorted.result[0].r, 0);
  EXPECT_TRUE(std::isnan(shorted.result[1].r));
  EXPECT_TRUE(std::isnan(shorted.result[1].x));

  // A series pair with C = 0, or a point at 0 MHz, has an infinite x_c.
  const SectionRun no_c = run_section(add_shunt_tuned_series, {{14, 50, 0}}, "\n1\n");
  EXPECT_TRUE(no_c.returned());
  EXPECT_FALSE(std::isfinite(no_c.result[0].r) && std::isfinite(no_c.result[0].x));
  const SectionRun zero_freq =
      run_section(add_shunt_tuned_series, {{0, 50, 0}, {14, 50, 0}}, "100\n1\n");
  EXPECT_TRUE(zero_freq.returned());
  EXPECT_FALSE(std::isfinite(zero_freq.result[0].r) && std::isfinite(zero_freq.result[0].x));
  EXPECT_TRUE(std::isfinite(zero_freq.result[1].r) && std::isfinite(zero_freq.result[1].x));

  // A shunt resistor of -R across R + j0.
  const SectionRun negative = run_section(add_shunt_resistor, {{14, 50, 0}, {7, 20, 5}}, "-50\n");
  EXPECT_TRUE(negative.returned());
  EXPECT_FALSE(std::isfinite(negative.result[0].r));
  EXPECT_TRUE(std::isfinite(negative.result[1].r));

  // A shunt capacitor never divides by C or f.
  const SectionRun capacitor = run_section(add_shunt_capacitor, {{0, 50, 10}}, "100\n");
  EXPECT_EQ(capacitor.result[0].r, 50);
  EXPECT_EQ(capacitor.result[0].x, 10);
}

TEST(ShuntSections, NoPointsStillAsksAndStores) {
  const SectionRun run = run_section(add_shunt_tuned_series, {}, "10\n20\n");
  EXPECT_TRUE(run.returned());
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_EQ(smith::state.last_c_pf, 10);
  EXPECT_EQ(smith::state.last_l_uh, 20);
}

// Each section's equivalent circuit: the element from the port to ground,
// the load joined to the port by a zero-volt source.
TEST(ShuntSections, AgreeWithTheCircuitSimulator) {
  if (!ngspice_available()) GTEST_SKIP() << "ngspice is not installed: no circuit simulator check";
  auto scaled = [](double value, bool program) { return value * (program ? lumped_scale : 1); };
  const std::string to_load = "V{p} {p} {p}a DC 0\n";
  const std::vector<SimulatorCase> cases = {
      {"shunt C 220 pF", add_shunt_capacitor, "220\n",
       [&](const Point&, bool program) {
         return to_load + "C{p} {p} 0 " + spice_number(scaled(220e-12, program)) + "\n";
       },
       1 - lumped_scale},
      {"shunt C 10 pF", add_shunt_capacitor, "10\n",
       [&](const Point&, bool program) {
         return to_load + "C{p} {p} 0 " + spice_number(scaled(10e-12, program)) + "\n";
       },
       1 - lumped_scale},
      {"shunt L 1.5 uH", add_shunt_inductor, "1.5\n",
       [&](const Point&, bool program) {
         return to_load + "L{p} {p} 0 " + spice_number(scaled(1.5e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"shunt L-C in series, 150 pF and 0.8 uH", add_shunt_tuned_series, "150\n.8\n",
       [&](const Point&, bool program) {
         return to_load + "C{p} {p} {p}b " + spice_number(scaled(150e-12, program)) + "\n" +
                "L{p} {p}b 0 " + spice_number(scaled(double(0.8f) * 1e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"shunt L-C in parallel, 82 pF and 2.7 uH", add_shunt_tuned_parallel, "82\n2.7\n",
       [&](const Point&, bool program) {
         return to_load + "C{p} {p} 0 " + spice_number(scaled(82e-12, program)) + "\n" +
                "L{p} {p} 0 " + spice_number(scaled(double(2.7f) * 1e-6, program)) + "\n";
       },
       1 - lumped_scale},
      {"shunt R 150", add_shunt_resistor, "150\n",
       [&](const Point&, bool) { return to_load + "R{p} {p} 0 150\n"; }, 0},
      {"shunt R 3.3", add_shunt_resistor, "3.3\n",
       [&](const Point&, bool) { return to_load + "R{p} {p} 0 " + spice_number(3.3f) + "\n"; }, 0},
  };
  for (const SimulatorCase& c : cases) expect_agrees_with_simulator(c, simulator_points());
}

}  // namespace
}  // namespace sections_testing
