// The sections as two-ports: the worked examples of the calculator's
// description, and what any two-port of lossless parts must satisfy.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "host/network/section_model.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

SectionNote section(SectionKind kind) {
  SectionNote s;
  s.kind = kind;
  return s;
}

struct Example {
  const char* what;
  SectionNote section;
  double freq_mhz;
  Complex load;
  Complex want;
  double within;  // as many figures as the description gives
};

SectionNote with(SectionKind kind, void (*set)(SectionNote&)) {
  SectionNote s = section(kind);
  set(s);
  return s;
}

TEST(SectionModel, WorkedExamples) {
  const Example examples[] = {
      {"series C 100 pF at 14 MHz",
       with(SectionKind::series_c, [](SectionNote& s) { s.c_pf = 100; }),
       14,
       {50, 0},
       {50, -113.682},
       1e-3},
      {"series L 1 uH at 14 MHz",
       with(SectionKind::series_l, [](SectionNote& s) { s.l_uh = 1; }),
       14,
       {50, 0},
       {50, 87.9645},
       1e-4},
      {"series L-C in parallel at 1 MHz",
       with(SectionKind::series_tuned_parallel,
            [](SectionNote& s) {
              s.l_uh = 1;
              s.c_pf = 100;
            }),
       1,
       {50, -100},
       {50, -93.6919},
       1e-4},
      {"shunt C 100 pF at 14 MHz",
       with(SectionKind::shunt_c, [](SectionNote& s) { s.c_pf = 100; }),
       14,
       {50, 0},
       {41.8956, -18.4266},
       1e-4},
      {"shunt L 1 uH at 14 MHz",
       with(SectionKind::shunt_l, [](SectionNote& s) { s.l_uh = 1; }),
       14,
       {50, 0},
       {37.7903, 21.4804},
       1e-4},
      {"shunt R 50",
       with(SectionKind::shunt_r, [](SectionNote& s) { s.r_ohm = 50; }),
       14,
       {50, 0},
       {25, 0},
       1e-12},
      {"a quarter wave of 50 ohm at 10 MHz",
       with(SectionKind::series_line,
            [](SectionNote& s) {
              s.line_z0_ohm = 50;
              s.line_vf = 1;
              s.line_len_cm = 750;
            }),
       10,
       {100, 0},
       {25, 0},
       5e-3},
      // 45 degrees; the load's reflection has a negative real part, so the
      // calculator's extra turn is in it.
      {"an eighth wave of 50 ohm",
       with(SectionKind::series_line,
            [](SectionNote& s) {
              s.line_z0_ohm = 50;
              s.line_vf = 1;
              s.line_len_cm = 375;
            }),
       10,
       {25, -40},
       {14.3266, 1.5758},
       2e-4},
      {"an open eighth-wave stub across 50 ohm",
       with(SectionKind::shunt_stub,
            [](SectionNote& s) {
              s.line_z0_ohm = 50;
              s.line_vf = 1;
              s.line_len_cm = 375;
            }),
       10,
       {50, 0},
       {25, -25},
       1e-3},
      {"a shorted eighth-wave stub across 50 ohm",
       with(SectionKind::shunt_stub,
            [](SectionNote& s) {
              s.line_z0_ohm = 50;
              s.line_vf = 1;
              s.line_len_cm = 375;
              s.shorted_stub = true;
            }),
       10,
       {50, 0},
       {25, 25},
       1e-3},
      {"step up 4",
       with(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = 4; }),
       14,
       {12.5, 5},
       {50, 20},
       1e-12},
      {"step down 4",
       with(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = 0.25f; }),
       14,
       {200, -100},
       {50, -25},
       1e-12},
      {"a negative ratio is used as typed",
       with(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = -2; }),
       14,
       {26, -24},
       {-52, 48},
       1e-12},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.what);
    const Complex z = section_impedance(e.section, e.freq_mhz, e.load);
    EXPECT_NEAR(z.real(), e.want.real(), e.within) << z;
    EXPECT_NEAR(z.imag(), e.want.imag(), e.within) << z;
  }
}

// 300 / f metres to the wavelength on a line of velocity factor 1, with
// 39.37 inches to the metre: 750 cm at 10 MHz is a quarter wave (90.0002
// degrees), and the angle goes through pi_value.
TEST(SectionModel, ElectricalLength) {
  SectionNote line = section(SectionKind::series_line);
  line.line_vf = 1;
  line.line_len_cm = 750;
  EXPECT_NEAR(electrical_length_rad(line, 10), 90.0002 * calculator_pi / 180, 1e-6);
  line.line_vf = 0.5f;
  line.line_len_cm = 2.54f * 39.37f;
  EXPECT_NEAR(electrical_length_rad(line, 150), 2 * calculator_pi, 1e-5);
}

// A design is its sections one after another: the whole two-port gives the
// impedance the sections give one by one (without the series line's turn,
// which no two-port holds), and a lossless network keeps |S11|^2 + |S21|^2
// = 1 and S12 = S21.
TEST(SectionModel, CascadeOfLosslessSections) {
  std::vector<SectionNote> design;
  design.push_back(with(SectionKind::shunt_c, [](SectionNote& s) { s.c_pf = 253.7f; }));
  design.push_back(with(SectionKind::series_l, [](SectionNote& s) { s.l_uh = 0.668f; }));
  design.push_back(with(SectionKind::shunt_stub, [](SectionNote& s) {
    s.line_z0_ohm = 75;
    s.line_vf = 0.66f;
    s.line_len_cm = 120;
  }));
  design.push_back(with(SectionKind::series_tuned_series, [](SectionNote& s) {
    s.l_uh = 2;
    s.c_pf = 300;
  }));
  design.push_back(with(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = 4; }));
  const Complex load(43, 30);
  for (const double f : {1.8, 7.1, 14.2, 29.7}) {
    SCOPED_TRACE(f);
    const Abcd whole = design_two_port(design, f);
    const Complex one_by_one = design_impedance(design, f, load);
    EXPECT_LT(std::abs(input_impedance(whole, load) - one_by_one), 1e-12 * std::abs(one_by_one));
    const SParameters s = s_parameters(whole, 50);
    EXPECT_NEAR(std::norm(s.s11) + std::norm(s.s21), 1, 1e-12);
    EXPECT_LT(std::abs(s.s12 - s.s21), 1e-12);
    // S11 of the network with the load behind it is the load seen through it.
    const Complex gamma_load = (load - 50.0) / (load + 50.0);
    const Complex seen = s.s11 + s.s12 * s.s21 * gamma_load / (1.0 - s.s22 * gamma_load);
    EXPECT_LT(std::abs(seen - (one_by_one - 50.0) / (one_by_one + 50.0)), 1e-12);
  }
  EXPECT_EQ(first_section_without_two_port(design, 7.1), -1);
}

// Where the calculator's reactance is not finite, or a short or open no
// chain matrix holds, the section has no two-port there, and no impedance.
TEST(SectionModel, NoTwoPortWhereTheCalculatorHasNoFiniteValue) {
  const struct {
    const char* what;
    SectionNote section;
    double freq_mhz;
  } cases[] = {
      {"series C of 0 pF", with(SectionKind::series_c, [](SectionNote&) {}), 7},
      {"series C at 0 MHz", with(SectionKind::series_c, [](SectionNote& s) { s.c_pf = 100; }), 0},
      {"shunt L of 0 uH: a short", with(SectionKind::shunt_l, [](SectionNote&) {}), 7},
      {"shunt R of 0 ohm: a short", with(SectionKind::shunt_r, [](SectionNote&) {}), 7},
      {"transformer of ratio 0",
       with(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = 0; }), 7},
      {"transformer of an infinite ratio",
       with(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = INFINITY; }), 7},
      {"line of velocity factor 0",
       with(SectionKind::series_line,
            [](SectionNote& s) {
              s.line_z0_ohm = 50;
              s.line_len_cm = 100;
            }),
       7},
      {"an infinite series L",
       with(SectionKind::series_l, [](SectionNote& s) { s.l_uh = INFINITY; }), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(finite(section_two_port(c.section, c.freq_mhz)));
    const Complex z = section_impedance(c.section, c.freq_mhz, {50, 0});
    EXPECT_FALSE(std::isfinite(z.real()) && std::isfinite(z.imag())) << z;
    const std::vector<SectionNote> design = {section(SectionKind::series_r), c.section};
    EXPECT_EQ(first_section_without_two_port(design, c.freq_mhz), 1);
  }
}

}  // namespace
}  // namespace host
