#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section_harness.h"
#include "sections/transformer.h"
#include "simulator_check.h"
#include "spice_reference.h"
#include "support/section_table.h"

namespace sections_testing {
namespace {

using smith::add_transformer;
using testing::ElementsAre;
using testing_support::heading_line;
using testing_support::section_of;
using testing_support::top;

TEST(Transformer, AsksAgainWithItsHeadingUntilExactlyUOrD) {
  const SectionRun run = run_section(add_transformer, {{14, 12.5f, 5}}, "u\n\nUP\nU\n4\n");
  EXPECT_TRUE(run.returned());
  EXPECT_EQ(run.keys_left, 0u);
  const std::string heading = section_of(add_transformer).heading;
  EXPECT_THAT(
      top(run.screen, 9),
      ElementsAre(heading_line(add_transformer), "Step up or down (U or D) ? u", heading,
                  "Step up or down (U or D) ?", heading, "Step up or down (U or D) ? UP", heading,
                  "Step up or down (U or D) ? U", "WHAT TRANSFORMATION RATIO: ? 4"));
}

// Tolerance 0: these results are exact.
TEST(Transformer, WorkedExamples) {
  expect_worked_examples({
      {"step up 4", add_transformer, "U\n4\n", {14, 12.5f, 5}, 50, 20, 0},
      {"step down 4", add_transformer, "D\n4\n", {14, 200, -100}, 50, -25, 0},
      {"step up 1", add_transformer, "U\n1\n", {14, 26, -24}, 26, -24, 0},
      {"step down 1", add_transformer, "D\n1\n", {14, 26, -24}, 26, -24, 0},
      {"step up 0", add_transformer, "U\n0\n", {14, 26, -24}, 0, 0, 0},
      {"step up by nothing typed", add_transformer, "U\n\n", {14, 26, -24}, 0, 0, 0},
      {"a negative ratio is used as typed", add_transformer, "U\n-2\n", {14, 26, -24}, -52, 48, 0},
  });
}

// 1 / 0 is infinite; a zero part of the load then gives NaN (0 * inf).
TEST(Transformer, StepDownByZeroFinishes) {
  const SectionRun run = run_section(add_transformer, {{14, 26, -24}, {7, 50, 0}}, "D\n0\n");
  EXPECT_TRUE(run.returned());
  EXPECT_EQ(run.result[0].r, INFINITY);
  EXPECT_EQ(run.result[0].x, -INFINITY);
  EXPECT_EQ(run.result[1].r, INFINITY);
  EXPECT_TRUE(std::isnan(run.result[1].x));
}

// The equivalent circuit: an ideal transformer of turns ratio sqrt(ratio)
// made of a voltage-controlled voltage source on the port side and a
// current-controlled current source on the load side, so V1 = n V2 and
// I2 = n I1, and Z_in = n^2 Z_load.
TEST(Transformer, AgreesWithTheCircuitSimulator) {
  if (!ngspice_available()) GTEST_SKIP() << "ngspice is not installed: no circuit simulator check";
  auto ideal = [](double impedance_ratio) {
    const std::string n = spice_number(std::sqrt(impedance_ratio));
    return [n](const Point&, bool) {
      return "V{p} {p} {p}b DC 0\nE{p} {p}b 0 {p}a 0 " + n + "\nF{p} 0 {p}a V{p} " + n + "\n";
    };
  };
  const std::vector<SimulatorCase> cases = {
      {"step up 4", add_transformer, "U\n4\n", ideal(4), 0},
      {"step up 2.25", add_transformer, "U\n2.25\n", ideal(2.25), 0},
      {"step down 9", add_transformer, "D\n9\n", ideal(1.0 / 9), 0},
      {"step down 1.5", add_transformer, "D\n1.5\n", ideal(1 / 1.5), 0},
  };
  for (const SimulatorCase& c : cases) expect_agrees_with_simulator(c, simulator_points());
}

}  // namespace
}  // namespace sections_testing
