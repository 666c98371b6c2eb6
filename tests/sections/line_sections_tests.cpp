#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section_harness.h"
#include "sections/line_sections.h"
#include "simulator_check.h"
#include "spice_reference.h"
#include "state/program_state.h"
#include "support/section_table.h"

namespace sections_testing {
namespace {

using smith::add_series_line;
using smith::add_shunt_stub;
using smith::electrical_length;
using testing::ElementsAre;
using testing_support::heading_line;
using testing_support::top;

TEST(LineSections, SeriesLineDialogue) {
  const SectionRun run = run_section(add_series_line, {{10, 100, 0}}, "50\n1\n750\n");
  EXPECT_TRUE(run.returned());
  EXPECT_THAT(
      top(run.screen, 6),
      ElementsAre(heading_line(add_series_line), "", "What is line impedance (ohms)? 50",
                  "What is the velocity factor ? 1", "What is line length (in cm) ? 750", ""));
  EXPECT_EQ(smith::state.line_z0, 50);
  EXPECT_EQ(smith::state.line_vf, 1);
  EXPECT_EQ(smith::state.line_len, 750);
}

TEST(LineSections, StubDialogueAsksAgainUntilExactlyOOrS) {
  const SectionRun run =
      run_section(add_shunt_stub, {{10, 100, 0}}, "75\n.66\n120\no\ns\n\nOPEN\nOpen\nS\n");
  EXPECT_TRUE(run.returned());
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_THAT(
      top(run.screen, 11),
      ElementsAre(heading_line(add_shunt_stub), "What is line impedance (ohms) ? 75",
                  "What is line velocity factor ? .66", "What is the length (in cm) ? 120",
                  "Open (O) or shorted (S) stub ? o", "? s", "?", "? OPEN", "? Open", "? S", ""));
}

TEST(LineSections, ElectricalLength) {
  // 360 degrees per wavelength, 300 / f metres at f MHz on a line of
  // velocity factor 1; 39.37 inches to the metre.
  EXPECT_NEAR(electrical_length(10, 1, 750 / 2.54f), 90.0002, 1e-4);
  EXPECT_NEAR(electrical_length(300, 1, 39.37f), 360, 1e-4);
  EXPECT_NEAR(electrical_length(150, 0.5f, 39.37f), 360, 1e-4);
  EXPECT_EQ(electrical_length(14, 0.66f, 0), 0);
  EXPECT_TRUE(std::isinf(electrical_length(14, 0, 10)));
}

TEST(LineSections, WorkedExamples) {
  expect_worked_examples({
      {"a quarter wave of 50 ohm at 10 MHz",
       add_series_line,
       "50\n1\n750\n",
       {10, 100, 0},
       25,
       0,
       5e-3f},
      // 375 cm is 45.0001 degrees at 10 MHz.
      {"an eighth wave of 50 ohm",
       add_series_line,
       "50\n1\n375\n",
       {10, 25, -40},
       14.3266f,
       1.5758f,
       2e-4f},
      {"no line at all", add_series_line, "50\n.66\n0\n", {14, 26, -24}, 26, -24, 1e-4f},
      {"a matched line", add_series_line, "75\n.8\n1234\n", {21, 75, 0}, 75, 0, 1e-4f},
      {"a shorted stub of no length shorts the load",
       add_shunt_stub,
       "50\n.66\n0\nS\n",
       {14, 26, -24},
       0,
       0,
       0},
      {"an open stub of no length leaves the load",
       add_shunt_stub,
       "50\n.66\n0\nO\n",
       {14, 26, -24},
       26,
       -24,
       1e-3f},
      // An eighth wave: x_s = -50 open, +50 shorted, across 50 ohm.
      {"an open eighth-wave stub", add_shunt_stub, "50\n1\n375\nO\n", {10, 50, 0}, 25, -25, 1e-3f},
      {"a shorted eighth-wave stub", add_shunt_stub, "50\n1\n375\nS\n", {10, 50, 0}, 25, 25, 1e-3f},
  });
}

// The angle is not reduced: many turns of line give the same impedance as
// the remainder, within what single precision keeps of a large angle.
TEST(LineSections, ManyWavelengthsActLikeTheRemainder) {
  // At 30 MHz with vf 1 a wavelength is 39.37 * 10 inches, 999.998 cm.
  const SectionRun short_line = run_section(add_series_line, {{30, 26, -24}}, "50\n1\n250\n");
  const SectionRun long_line = run_section(add_series_line, {{30, 26, -24}}, "50\n1\n100249.8\n");
  EXPECT_NEAR(long_line.result[0].r, short_line.result[0].r, 0.05);
  EXPECT_NEAR(long_line.result[0].x, short_line.result[0].x, 0.05);
}

TEST(LineSections, DivisionByZeroSpoilsOnlyItsPoint) {
  // Velocity factor 0: an infinite electrical length.
  const SectionRun no_vf = run_section(add_series_line, {{14, 26, -24}, {0, 50, 0}}, "50\n\n100\n");
  EXPECT_TRUE(no_vf.returned());
  EXPECT_FALSE(std::isfinite(no_vf.result[0].r));
  const SectionRun stub_no_vf = run_section(add_shunt_stub, {{14, 26, -24}}, "50\n0\n100\nS\n");
  EXPECT_TRUE(stub_no_vf.returned());
  EXPECT_FALSE(std::isfinite(stub_no_vf.result[0].r));

  // A line of 0 ohm on a short: the first denominator is 0.
  const SectionRun zero_line =
      run_section(add_series_line, {{14, 0, 0}, {14, 50, 0}}, "0\n1\n100\n");
  EXPECT_TRUE(zero_line.returned());
  EXPECT_FALSE(std::isfinite(zero_line.result[0].r));
  EXPECT_TRUE(std::isfinite(zero_line.result[1].r));
}

// Each section's equivalent circuit: ngspice's lossless line, from the port
// to the load, or across it open or shorted at the far end.
TEST(LineSections, AgreeWithTheCircuitSimulator) {
  if (!ngspice_available()) GTEST_SKIP() << "ngspice is not installed: no circuit simulator check";
  const double light = 299792458;  // m/s
  const double pi = std::numbers::pi;
  auto delay = [=](double len_cm, double vf, bool program) {
    return len_cm / 100 / (vf * light) * (program ? line_scale : 1);
  };
  auto t_line = [](double z0, const std::string& far_end, double td) {
    return "T{p} {p} 0 " + far_end + " 0 Z0=" + spice_number(z0) + " TD=" + spice_number(td) + "\n";
  };
  // A reflection coefficient with a negative real part is turned by a
  // further 180 degrees, which pi_value makes pi_value radians: the line acts
  // shorter by (pi - pi_value) / 2 radians there.
  auto line = [=](double z0, float vf, double len_cm) {
    return [=](const Point& point, bool program) {
      double td = delay(len_cm, vf, program);
      const double freq_hz = double(point.freq) * 1e6;
      if (program && double(point.r) * point.r + double(point.x) * point.x < z0 * z0)
        td -= (pi - program_pi) / 2 / (2 * pi * freq_hz);
      return t_line(z0, "{p}a", td);
    };
  };
  const std::string to_load = "V{p} {p} {p}a DC 0\n";
  // The program's open stub is tan((theta + 90) * pi_value / 180): a shorted
  // stub longer by a quarter wave of 90 * pi_value / 180 radians.
  auto open_stub = [=](double z0, float vf, double len_cm) {
    return [=](const Point& point, bool program) {
      if (!program) return to_load + t_line(z0, "{p}b", delay(len_cm, vf, false));
      const double quarter = 1 / (4 * double(point.freq) * 1e6) * (program_pi / pi);
      return to_load + t_line(z0, "0", delay(len_cm, vf, true) + quarter);
    };
  };
  auto shorted_stub = [=](double z0, float vf, double len_cm) {
    return [=](const Point&, bool program) {
      return to_load + t_line(z0, "0", delay(len_cm, vf, program));
    };
  };
  const std::vector<SimulatorCase> cases = {
      {"series line 75 ohm, vf .66, 350 cm", add_series_line, "75\n.66\n350\n",
       line(75, 0.66f, 350), 1 - line_scale},
      {"series line 50 ohm, vf 1, 1234 cm", add_series_line, "50\n1\n1234\n", line(50, 1, 1234),
       1 - line_scale},
      {"series line 300 ohm, vf .82, 45.5 cm", add_series_line, "300\n.82\n45.5\n",
       line(300, 0.82f, 45.5), 1 - line_scale},
      {"open stub 50 ohm, vf .8, 120 cm", add_shunt_stub, "50\n.8\n120\nO\n",
       open_stub(50, 0.8f, 120), 1 - line_scale},
      {"shorted stub 50 ohm, vf .8, 120 cm", add_shunt_stub, "50\n.8\n120\nS\n",
       shorted_stub(50, 0.8f, 120), 1 - line_scale},
      {"open stub 450 ohm, vf .95, 777 cm", add_shunt_stub, "450\n.95\n777\nO\n",
       open_stub(450, 0.95f, 777), 1 - line_scale},
      {"shorted stub 93 ohm, vf .84, 33 cm", add_shunt_stub, "93\n.84\n33\nS\n",
       shorted_stub(93, 0.84f, 33), 1 - line_scale},
  };
  for (const SimulatorCase& c : cases) expect_agrees_with_simulator(c, simulator_points());
}

}  // namespace
}  // namespace sections_testing
