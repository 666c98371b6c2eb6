// Stress and loss at a power against the hand formulas: the whip's and the
// end-fed wire's L networks, the short whip's loading coil, and a feed
// line whose SWR falls towards the transmitter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "host/network/part_stress.h"
#include "host/network/section_model.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

SectionNote part(SectionKind kind, float value) {
  SectionNote s;
  s.kind = kind;
  s.c_pf = s.l_uh = value;
  return s;
}

const PartStress& find(const NetworkStress& stress, std::size_t section, char kind) {
  for (const PartStress& p : stress.parts)
    if (p.section == section && p.part == kind) return p;
  ADD_FAILURE() << "no part " << kind << " in section " << section;
  return stress.parts.front();
}

TEST(PartStress, IdealLNetworksAtTheirLoadsPower) {
  // The whip, 12 ohm at 14.2 MHz: 0.24 uH in series, 399 pF across the input.
  const std::vector<SectionNote> whip{part(SectionKind::series_l, 0.24f),
                                      part(SectionKind::shunt_c, 399)};
  const NetworkStress w = network_stress(whip, 14.2, {12, 0}, 100, ideal_parts());
  ASSERT_EQ(w.parts.size(), 2u);
  // All of P reaches the 12 ohm: sqrt(P / 12) through the coil.
  EXPECT_NEAR(find(w, 0, 'L').rms_amps, std::sqrt(100.0 / 12), 1e-9);
  EXPECT_NEAR(find(w, 0, 'L').peak_volts,
              std::numbers::sqrt2 * 2 * calculator_pi * 14.2 * 0.24f * std::sqrt(100.0 / 12), 1e-9);
  // The capacitor across the input: |Z_in| sqrt(P / R_in).
  const double v_in = std::abs(w.input_ohm) * std::sqrt(100 / w.input_ohm.real());
  EXPECT_NEAR(find(w, 1, 'C').peak_volts, std::numbers::sqrt2 * v_in, 1e-9);
  EXPECT_NEAR(find(w, 1, 'C').peak_volts, 100, 1.5);  // the guide's sqrt(2 * 50 P)
  EXPECT_NEAR(w.load_w, 100, 1e-9);
  EXPECT_NEAR(w.loss_w, 0, 1e-9);
  EXPECT_NEAR(w.loss_db, 0, 1e-9);

  // The end-fed wire, 300 - j200 at 7.1 MHz: 109 pF across it, 3.1 uH in
  // series towards the input.
  const std::vector<SectionNote> wire{part(SectionKind::shunt_c, 109),
                                      part(SectionKind::series_l, 3.1f)};
  const NetworkStress e = network_stress(wire, 7.1, {300, -200}, 100, ideal_parts());
  // sqrt(2) |Z| sqrt(P / R) across the load: the guide's 294 V.
  EXPECT_NEAR(find(e, 0, 'C').peak_volts,
              std::numbers::sqrt2 * std::sqrt(300.0 * 300 + 200 * 200) * std::sqrt(100.0 / 300),
              1e-9);
  EXPECT_NEAR(find(e, 0, 'C').peak_volts, 294, 0.5);
  EXPECT_NEAR(find(e, 1, 'L').rms_amps, std::sqrt(100 / e.input_ohm.real()), 1e-9);
  EXPECT_NEAR(find(e, 1, 'L').rms_amps, 1.41, 0.01);
  // Nothing is lost in ideal parts, whatever the power.
  const NetworkStress kw = network_stress(wire, 7.1, {300, -200}, 1000, ideal_parts());
  EXPECT_NEAR(find(kw, 0, 'C').peak_volts, find(e, 0, 'C').peak_volts * std::sqrt(10.0), 1e-9);
}

TEST(PartStress, ShortWhipLoadingCoilLosesATenthOfThePower) {
  // 12 - j350 at 14.2 MHz: 3.683 uH (328.6 ohm) in series, 0.315 uH across.
  const std::vector<SectionNote> whip{part(SectionKind::series_l, 3.683f),
                                      part(SectionKind::shunt_l, 0.315f)};
  PartLosses coils;
  coils.coil_q = 200;
  const NetworkStress s = network_stress(whip, 14.2, {12, -350}, 100, coils);
  const PartStress& loading = find(s, 0, 'L');
  const double r_loss = 2 * calculator_pi * 14.2 * 3.683f / 200;
  // The coil's loss resistance in series with the load's 12 ohm.
  EXPECT_NEAR(loading.loss_w / (loading.loss_w + s.load_w), r_loss / (12 + r_loss), 1e-12);
  EXPECT_NEAR(100 * loading.loss_w / (loading.loss_w + s.load_w), 12, 0.1);
  EXPECT_NEAR(loading.loss_w, loading.rms_amps * loading.rms_amps * r_loss, 1e-9);
  // The whole: what enters, less what reaches the load, is what the parts lose.
  double parts_w = 0;
  for (const PartStress& p : s.parts) parts_w += p.loss_w;
  EXPECT_NEAR(s.loss_w, parts_w, 1e-9);
  EXPECT_NEAR(s.input_w, 100, 0);
  EXPECT_NEAR(s.loss_db, 10 * std::log10(100 / s.load_w), 1e-12);
  EXPECT_GT(s.loss_db, -10 * std::log10(1 - 0.12));
}

TEST(PartStress, TunedCircuitsAndStubsShowEachPart) {
  // A parallel tank across the load, the coil's current and the
  // capacitor's both V / X; in series, one current through both.
  SectionNote tank = part(SectionKind::shunt_tuned_parallel, 0);
  tank.l_uh = 0.5f;
  tank.c_pf = 3000;
  SectionNote trap = tank;
  trap.kind = SectionKind::series_tuned_series;
  const std::vector<SectionNote> design{tank, trap};
  const NetworkStress s = network_stress(design, 3.6, {70, -15}, 100, PartLosses{});
  ASSERT_EQ(s.parts.size(), 4u);
  EXPECT_EQ(s.parts[0].part, 'L');
  EXPECT_EQ(s.parts[1].part, 'C');
  const double xl = 2 * calculator_pi * 3.6 * 0.5f, xc = 1e6 / (2 * calculator_pi * 3.6 * 3000);
  // Across the tank: the same voltage on both.
  EXPECT_NEAR(s.parts[0].peak_volts, s.parts[1].peak_volts, 1e-9);
  EXPECT_NEAR(s.parts[0].rms_amps / s.parts[1].rms_amps,
              std::abs(Complex(xc / 1000, -xc)) / std::abs(Complex(xl / 200, xl)), 1e-9);
  // In series: the same current through both.
  EXPECT_NEAR(s.parts[2].rms_amps, s.parts[3].rms_amps, 1e-9);

  // A shorted stub, lossless: its current is highest at the short.
  SectionNote stub = part(SectionKind::shunt_stub, 0);
  stub.line_z0_ohm = 50;
  stub.line_vf = 0.66f;
  stub.line_len_cm = 300;
  stub.shorted_stub = true;
  const std::vector<SectionNote> one{stub};
  const NetworkStress t = network_stress(one, 14.2, {25, 10}, 100, ideal_parts());
  ASSERT_EQ(t.parts.size(), 1u);
  EXPECT_EQ(t.parts[0].part, 'T');
  EXPECT_NEAR(t.parts[0].loss_w, 0, 1e-9);
  const double v_in = std::abs(t.input_ohm) * std::sqrt(100 / t.input_ohm.real());
  const double theta = electrical_length_rad(stub, 14.2);
  // |I| at the short: V_in / (Z0 |sin theta|), the standing wave's peak there
  // or further along when theta passes 90 degrees.
  EXPECT_GE(t.parts[0].rms_amps, v_in / (50 * std::fabs(std::sin(theta))) - 1e-9);
}

TEST(PartStress, FeedLineSwrFallsTowardsTheTransmitter) {
  SectionNote feed = part(SectionKind::series_line, 0);
  feed.line_z0_ohm = 50;
  feed.line_vf = 0.66f;
  feed.line_len_cm = 3000;
  const std::vector<SectionNote> one{feed};
  PartLosses losses;
  losses.cable = cable_named("RG-58");
  const Complex load(150, 40);
  const NetworkStress s = network_stress(one, 28.5, load, 100, losses);
  ASSERT_EQ(s.parts.size(), 1u);
  const PartStress& line = s.parts[0];
  const double alpha_l = losses.cable->alpha_np_per_m(28.5e6) * 30;
  // |Gamma_in| = |Gamma_load| e^(-2 alpha l).
  const double g_load = std::abs((load - 50.0) / (load + 50.0));
  const double g_in = g_load * std::exp(-2 * alpha_l);
  EXPECT_NEAR(line.swr_load_end, (1 + g_load) / (1 - g_load), 1e-9);
  EXPECT_NEAR(line.swr_input_end, (1 + g_in) / (1 - g_in), 1e-9);
  EXPECT_NEAR(line.loss_w, s.loss_w, 1e-9);
  // The matched loss is alpha l; with a mismatch the line loses more.
  EXPECT_GT(s.loss_db, 20 / std::log(10.0) * alpha_l);
  // No power enters a negative resistance.
  EXPECT_TRUE(std::isnan(network_stress(one, 28.5, {-60, 0}, 100, ideal_parts()).loss_w));
}

}  // namespace
}  // namespace host
