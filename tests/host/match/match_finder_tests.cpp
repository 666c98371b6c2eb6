/*
 * Runs host::find_matches on small designs and holds its proposals against circuit theory,
 * branch-by-branch arithmetic and the section model. A proposal lists its sections from the load
 * towards the input, so sections[0] is the part at the load. With exact parts the proposals can be
 * compared with closed-form solutions; with a part series the tests check the rounding, the worst
 * SWR over the band and the ranking. The tests share no state, only the one-point design builder
 * and the filter for single-frequency L networks.
 */
#include <gtest/gtest.h>

#include <random>

#include "host/design/plot_file.h"
#include "host/match/match_finder.h"
#include "host/network/section_model.h"

namespace {

using host::Complex;
using host::PartSeries;
using host::Topology;
using platform::SectionKind;
using platform::SectionNote;

// A design of one typed point.
host::MatchDesign one_point(double f, Complex z, std::vector<SectionNote> kept = {}) {
  host::MatchDesign d;
  d.freq_mhz = {f};
  d.load_ohm = {z};
  d.table_mhz = {f};
  d.table_load_ohm = {z};
  d.kept = std::move(kept);
  return d;
}

// Band-wide proposals can carry the same topology, so they are left out here; otherwise the counts
// and the section lists of the tests below would take in more than the single-frequency solutions.
bool is_l(const host::Proposal& p) {
  return !p.across_band &&
         (p.topology == Topology::l_shunt_first || p.topology == Topology::l_series_first);
}

// Random loads over the whole chart, with and without sections kept before:
// every L network that exists is proposed, exact at its frequency, and so is
// the stub.
TEST(MatchFinder, EveryExactLNetworkMatches) {
  std::mt19937 random(31);
  std::uniform_real_distribution<double> unit(0, 1);
  host::FinderSettings exact;
  exact.series = PartSeries::exact;
  for (int trial = 0; trial < 200; ++trial) {
    // Even steps in the logarithm give low frequencies the same weight as high ones, from 1.8 to
    // 150 MHz: a draw of 0.5 gives sqrt(1.8 * 150), about 16.4 MHz. The resistance is spread
    // likewise from 1 to 2000 ohm and the size of the reactance from 1 to 3000 ohm.
    const double f = std::exp(std::log(1.8) + unit(random) * std::log(150 / 1.8));
    const double r = std::exp(unit(random) * std::log(2000.0));
    const double x = (unit(random) < 0.5 ? -1 : 1) * std::exp(unit(random) * std::log(3000.0));
    std::vector<SectionNote> kept;
    if (trial % 2) {
      SectionNote c{SectionKind::series_c};
      c.c_pf = static_cast<float>(50 + 1000 * unit(random));
      SectionNote line{SectionKind::series_line};
      line.line_z0_ohm = 75, line.line_vf = 0.8f;
      line.line_len_cm = static_cast<float>(100 * unit(random));
      kept = {c, line};
    }
    const host::MatchDesign design = one_point(f, {r, x}, kept);
    // The networks have to match what the kept sections make of the load, not the typed load, so
    // the expected count is worked out from this impedance.
    const Complex z = host::design_impedance(kept, f, {r, x});
    const host::Matches m = host::find_matches(design, exact);
    SCOPED_TRACE(::testing::Message() << "trial " << trial << " f " << f << " z " << z);
    ASSERT_TRUE(m.problem.empty()) << m.problem;
    // Shunt part at the load exists for G <= 1/50, series part for R <= 50.
    const Complex y = 1.0 / z;
    // Each part order that exists gives two solutions, one for each sign of the reactance. 50 +
    // j60 has G = 50 / 6100 = 0.0082, so both orders exist and 4 are expected; 25 + j0 has G =
    // 0.04, which leaves the 2 that start with a series part. The count is never 0, because R
    // above 50 ohm forces G below 1/50.
    const std::size_t expected = (y.real() <= 1 / 50.0 ? 2 : 0) + (z.real() <= 50 ? 2 : 0);
    std::size_t found = 0;
    bool stub = false;
    for (const host::Proposal& p : m.proposals) {
      if (p.topology == Topology::stub && !p.across_band) {
        stub = true;
        EXPECT_LE(p.centre_swr, 1.001);
      }
      if (!is_l(p)) continue;
      ++found;
      EXPECT_LE(p.centre_swr, 1.001);
      EXPECT_LE(p.sections.size(), 2u);
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(stub);
  }
}

TEST(MatchFinder, KindsFollowTheSigns) {
  // 12.5 + j0 against 50 ohm: series part at the load only, one low-pass
  // (series L, shunt C) and one high-pass (series C, shunt L), of
  // reactance +-sqrt(12.5 * 37.5) = 21.65 ohm at 10 MHz.
  host::FinderSettings exact;
  exact.series = PartSeries::exact;
  const host::Matches m = host::find_matches(one_point(10, {12.5, 0}), exact);
  std::vector<std::vector<SectionKind>> kinds;
  for (const host::Proposal& p : m.proposals) {
    if (!is_l(p)) continue;
    std::vector<SectionKind> k;
    for (const SectionNote& s : p.sections) k.push_back(s.kind);
    kinds.push_back(k);
    // Ohms divided by 2 pi times MHz give microhenries directly: 21.65 / 62.83 = 0.3446 uH.
    if (p.sections[0].kind == SectionKind::series_l) {
      EXPECT_NEAR(p.sections[0].l_uh, 21.6506 / (2 * 3.14159 * 10), 1e-4);
    }
  }
  ASSERT_EQ(kinds.size(), 2u);
  // Searching for each pair leaves the order of the two proposals open, as this test is about the
  // kinds of part and not the ranking.
  EXPECT_NE(std::find(kinds.begin(), kinds.end(),
                      std::vector<SectionKind>{SectionKind::series_l, SectionKind::shunt_c}),
            kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(),
                      std::vector<SectionKind>{SectionKind::series_c, SectionKind::shunt_l}),
            kinds.end());
}

TEST(MatchFinder, TransformersWhereOneReachesSwr11) {
  // 800 - j100 ohm: 16:1 down leaves 50 - j6.25, finished by a series coil;
  // no other ratio comes within SWR 1.1.
  host::FinderSettings exact;
  exact.series = PartSeries::exact;
  const host::Matches m = host::find_matches(one_point(7, {800, -100}), exact);
  std::vector<float> ratios;
  for (const host::Proposal& p : m.proposals) {
    if (p.topology != Topology::transformer || p.across_band) continue;
    // The first section scales the impedance by 1/16, which turns 800 - j100 into 50 - j6.25. The
    // second has to add +j6.25 ohm, a coil of about 0.14 uH at 7 MHz.
    ASSERT_EQ(p.sections.size(), 2u);
    ratios.push_back(p.sections[0].transform_ratio);
    EXPECT_EQ(p.sections[1].kind, SectionKind::series_l);
    EXPECT_LE(p.centre_swr, 1.001);
  }
  // Comparing the whole list checks the ratio and also that no second transformer was proposed.
  // Exact equality is possible because 1/16 is a power of two.
  EXPECT_EQ(ratios, std::vector<float>{static_cast<float>(1 / 16.0)});
}

TEST(MatchFinder, RoundedPartsAreOfTheirSeriesAndRanked) {
  // Three points across 7.0 to 7.3 MHz of a short dipole.
  host::MatchDesign d;
  d.freq_mhz = {7.0, 7.15, 7.3};
  d.load_ohm = {{30, -60}, {33, -40}, {36, -20}};
  d.table_mhz = d.freq_mhz;
  d.table_load_ohm = d.load_ohm;
  for (const PartSeries series : {PartSeries::e6, PartSeries::e12, PartSeries::e96}) {
    host::FinderSettings settings;
    settings.series = series;
    const host::Matches m = host::find_matches(d, settings);
    ASSERT_FALSE(m.proposals.empty());
    EXPECT_EQ(m.band_mhz.size(), 3u);
    for (std::size_t k = 0; k < m.proposals.size(); ++k) {
      const host::Proposal& p = m.proposals[k];
      for (const SectionNote& s : p.sections) {
        if (s.kind == SectionKind::series_c || s.kind == SectionKind::shunt_c) {
          EXPECT_TRUE(host::in_series(s.c_pf, series)) << s.c_pf;
        }
        if (s.kind == SectionKind::series_l || s.kind == SectionKind::shunt_l) {
          // Coils lie on a grid of 0.01 uH. Hundredths such as 0.66 have no exact binary form,
          // hence the tolerance; the whole centimetres of lines below do and are compared exactly.
          EXPECT_NEAR(s.l_uh * 100, std::round(s.l_uh * 100), 1e-3) << s.l_uh;
        }
        if (s.kind == SectionKind::series_line || s.kind == SectionKind::shunt_stub) {
          EXPECT_EQ(s.line_len_cm, std::round(s.line_len_cm));
        }
      }
      // The worst of the rounded network, at one of the band's points.
      double worst = 0;
      // Worked out afresh from the rounded sections, so a worst SWR kept from before the rounding
      // would fail here.
      for (std::size_t i = 0; i < 3; ++i)
        worst = std::max(
            worst,
            host::swr_of(host::design_impedance(p.sections, d.freq_mhz[i], d.load_ohm[i]), 50));
      EXPECT_NEAR(p.worst_swr, worst, 1e-12 * worst);
      EXPECT_GE(p.tolerance_worst_swr, p.worst_swr);
      if (k > 0) {
        const host::Proposal& before = m.proposals[k - 1];
        // The order is checked to a thousandth of SWR only: 1.2341 may stand before 1.2339, as
        // both round to 1234.
        EXPECT_LE(std::round(before.worst_swr * 1000), std::round(p.worst_swr * 1000));
      }
    }
  }
}

TEST(MatchFinder, SaysWhyThereIsNothing) {
  host::FinderSettings settings;
  EXPECT_EQ(host::find_matches({}, settings).problem, "no loads to match yet");
  // The band lies far above 7 MHz, the only frequency with a load, so there is nothing to take its
  // centre's impedance from.
  settings.analysis.band = host::Band{20, 21};
  const host::Matches m = host::find_matches(one_point(7, {20, 0}), settings);
  EXPECT_TRUE(m.proposals.empty());
  EXPECT_EQ(m.problem, "the band's centre lies outside the loads' frequencies");
}

}  // namespace

namespace {

// The loss, the capacitors' peak voltage and the coil's current of an L
// network and a pi network at one frequency, worked out by hand: the
// input's voltage from the power entering it, then each branch.
TEST(MatchFinder, LossAndStressByHand) {
  host::FinderSettings settings;
  settings.series = PartSeries::exact;
  settings.analysis.power_w = 100;
  settings.analysis.losses.coil_q = 200;
  settings.analysis.losses.cap_q = 1000;
  // 3.14159f is about 8 parts in ten million below pi, close to the relative tolerance of 1e-6
  // used below. A fuller pi here would shift every reactance by nearly that much.
  const double f = 7.1, w = 2 * 3.14159f * f * 1e6;
  const Complex load(12.5, 0);
  const host::Matches m = host::find_matches(one_point(f, load), settings);
  // A part's loss is a series resistance of its reactance divided by Q, so 200 here and 1000 in
  // the capacitor must agree with the settings above.
  const auto coil = [&](float uh) { return Complex(w * uh * 1e-6 / 200, w * uh * 1e-6); };
  const auto cap = [&](float pf) {
    const double x = 1 / (w * pf * 1e-12);
    return Complex(x / 1000, -x);
  };
  const auto parallel = [](Complex a, Complex b) { return a * b / (a + b); };
  bool l_seen = false, pi_seen = false;
  for (const host::Proposal& p : m.proposals) {
    const auto& s = p.sections;
    double v_peak = 0, i_coil = 0, p_load = 0;
    const auto input = [&](Complex z_in) {
      // From P = |V|^2 R / |Z|^2, where std::norm is already the squared magnitude. 100 W into 50
      // ohm gives sqrt(100 * 2500 / 50) = 70.7 V rms.
      return std::sqrt(100 * std::norm(z_in) / z_in.real());  // |V| at the input
    };
    if (p.topology == Topology::l_series_first && s[0].kind == SectionKind::series_l) {
      // Series L at the load, shunt C at the input.
      const Complex arm = coil(s[0].l_uh) + load;
      const double v = input(parallel(arm, cap(s[1].c_pf)));
      // The coil and the load are in series across the input, so one current flows through both
      // and also gives the load's power. The capacitor sits directly across the input and sees its
      // full voltage.
      i_coil = v / std::abs(arm);
      v_peak = std::sqrt(2.0) * v;
      p_load = i_coil * i_coil * load.real();
      l_seen = true;
    } else if (p.topology == Topology::pi && s[0].kind == SectionKind::shunt_c &&
               s[1].kind == SectionKind::series_l && s[2].kind == SectionKind::shunt_c) {
      // The coil's current splits here between the load and the first capacitor, so the load's
      // power has to come from its voltage and not from that current.
      const Complex at_load = parallel(load, cap(s[0].c_pf));
      const Complex arm = coil(s[1].l_uh) + at_load;
      const double v = input(parallel(arm, cap(s[2].c_pf)));
      i_coil = v / std::abs(arm);
      const double v_load = i_coil * std::abs(at_load);
      // The two capacitors sit at different voltages, one at the load and one at the input; the
      // higher one is the stress reported.
      v_peak = std::sqrt(2.0) * std::max(v, v_load);
      p_load = v_load * v_load / load.real();
      pi_seen = true;
    } else {
      continue;
    }
    // The 100 W is the power entering the network, as in the settings: 98 W reaching the load
    // would be a loss of 2 W or 0.088 dB.
    const double loss_db = 10 * std::log10(100 / p_load);
    EXPECT_NEAR(p.loss_db, loss_db, 1e-6 * loss_db + 1e-9);
    EXPECT_NEAR(p.loss_w, 100 - p_load, 1e-6);
    EXPECT_NEAR(p.peak_volts, v_peak, 1e-6 * v_peak);
    EXPECT_NEAR(p.rms_amps, i_coil, 1e-6 * i_coil);
  }
  // Without these flags the test would pass with nothing compared if neither network were
  // proposed.
  EXPECT_TRUE(l_seen);
  EXPECT_TRUE(pi_seen);
}

}  // namespace
