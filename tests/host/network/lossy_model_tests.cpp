// The lossy model: without loss it is the calculator's ideal one; a coil
// and a capacitor take the series resistance of their Q; a line on a real
// cable against scikit-rf's line of the same gamma and against ngspice's
// distortionless RLGC ladder.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/network/lossy_model.h"
#include "host/network/section_model.h"
#include "sections/spice_reference.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

SectionNote note(SectionKind kind, float c_pf, float l_uh) {
  SectionNote s;
  s.kind = kind;
  s.c_pf = c_pf;
  s.l_uh = l_uh;
  s.r_ohm = 33;
  s.transform_ratio = 0.25f;
  return s;
}

SectionNote line(SectionKind kind, float z0, float vf, float cm, bool shorted = false) {
  SectionNote s;
  s.kind = kind;
  s.line_z0_ohm = z0;
  s.line_vf = vf;
  s.line_len_cm = cm;
  s.shorted_stub = shorted;
  return s;
}

std::vector<SectionNote> every_kind() {
  std::vector<SectionNote> out;
  for (int k = 1; k <= 13; ++k) {
    const auto kind = static_cast<SectionKind>(k);
    if (kind == SectionKind::series_line || kind == SectionKind::shunt_stub)
      out.push_back(line(kind, 75, 0.66f, 350, k % 2 == 0));
    else
      out.push_back(note(kind, 150, 1.3f));
  }
  return out;
}

void expect_close(Complex got, Complex want, double relative) {
  EXPECT_NEAR(got.real(), want.real(), relative * std::abs(want)) << got << " against " << want;
  EXPECT_NEAR(got.imag(), want.imag(), relative * std::abs(want)) << got << " against " << want;
}

TEST(LossyModel, WithoutLossEverySectionIsTheIdealOne) {
  const Complex load(23, -61);
  for (const SectionNote& s : every_kind())
    for (const double f : {1.8, 7.1, 14.2, 29.0}) {
      SCOPED_TRACE(static_cast<int>(s.kind));
      expect_close(input_impedance(lossy_section_two_port(s, f, ideal_parts()), load),
                   input_impedance(section_two_port(s, f), load), 1e-12);
    }
  const std::vector<SectionNote> all = every_kind();
  expect_close(lossy_design_impedance(all, 14.2, load, ideal_parts()),
               input_impedance(design_two_port(all, 14.2), load), 1e-9);
}

TEST(LossyModel, CoilsAndCapacitorsTakeTheResistanceOfTheirQ) {
  PartLosses losses;
  losses.coil_q = 150;
  losses.cap_q = 800;
  const double f = 7.1, w = 2 * calculator_pi * f;  // MHz and uH, pF give ohm
  const double xl = w * 2.5, xc = 1e6 / (w * 220);
  const Complex zl(xl / 150, xl), zc(xc / 800, -xc);
  struct Case {
    SectionKind kind;
    Complex z;  // of the arm
    bool shunt;
  };
  const Case cases[] = {
      {SectionKind::series_l, zl, false},
      {SectionKind::series_c, zc, false},
      {SectionKind::series_tuned_series, zl + zc, false},
      {SectionKind::series_tuned_parallel, zl * zc / (zl + zc), false},
      {SectionKind::shunt_l, zl, true},
      {SectionKind::shunt_c, zc, true},
      {SectionKind::shunt_tuned_series, zl + zc, true},
      {SectionKind::shunt_tuned_parallel, zl * zc / (zl + zc), true},
  };
  const Complex load(40, 25);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const Complex want = c.shunt ? 1.0 / (1.0 / load + 1.0 / c.z) : load + c.z;
    expect_close(input_impedance(lossy_section_two_port(note(c.kind, 220, 2.5f), f, losses), load),
                 want, 1e-12);
  }
}

// Lines on real cables: the calculator's electrical length, the cable's
// matched loss.
struct LineCase {
  SectionNote section;
  const char* cable;
  double freq_mhz;
  Complex load;
};

std::vector<LineCase> line_cases() {
  return {
      {line(SectionKind::series_line, 50, 0.66f, 2000), "RG-58", 14.2, {12, -35}},
      {line(SectionKind::series_line, 75, 0.66f, 3300), "RG-59", 3.6, {300, 200}},
      {line(SectionKind::series_line, 50, 0.85f, 4100), "LMR-400", 28.5, {35, 20}},
      {line(SectionKind::series_line, 50, 0.66f, 700), "RG-174", 50, {5, 80}},
      {line(SectionKind::shunt_stub, 50, 0.66f, 230, true), "RG-213", 14.2, {25, 10}},
      {line(SectionKind::shunt_stub, 50, 0.66f, 410, false), "RG-8X", 21.1, {80, -30}},
  };
}

double beta_per_m(const LineCase& c) {
  return electrical_length_rad(c.section, c.freq_mhz) / (c.section.line_len_cm / 100.0);
}

PartLosses on(const char* cable) {
  PartLosses losses;
  losses.cable = cable_named(cable);
  return losses;
}

TEST(LossyModel, LinesAgainstScikitRf) {
  std::string script =
      "import numpy\n"
      "numpy.complex = complex\n"
      "import skrf as rf\n"
      "from skrf.media import DefinedGammaZ0\n";
  for (const LineCase& c : line_cases()) {
    const auto cable = cable_named(c.cable);
    ASSERT_TRUE(cable);
    char row[2000];
    std::snprintf(
        row, sizeof row,
        "f = rf.Frequency(%.17g, %.17g, 1, 'hz')\n"
        "m = DefinedGammaZ0(f, z0=%.17g, gamma=numpy.array([complex(%.17g, %.17g)]))\n"
        "z = complex(%.17g, %.17g)\n"
        "end = rf.Network(frequency=f, s=numpy.array([[[(z - %.17g) / (z + %.17g)]]]), z0=%.17g)\n"
        "stub = (m.short() if %d else m.open())\n"
        "n = (m.line(%.17g, 'm') ** end) if %d else m.shunt(m.line(%.17g, 'm') ** stub) ** end\n"
        "v = n.z[0, 0, 0]\n"
        "print('z', repr(v.real), repr(v.imag))\n",
        c.freq_mhz * 1e6, c.freq_mhz * 1e6, double(c.section.line_z0_ohm),
        cable->alpha_np_per_m(c.freq_mhz * 1e6), beta_per_m(c), c.load.real(), c.load.imag(),
        double(c.section.line_z0_ohm), double(c.section.line_z0_ohm), double(c.section.line_z0_ohm),
        c.section.shorted_stub ? 1 : 0, c.section.line_len_cm / 100.0,
        c.section.kind == SectionKind::series_line ? 1 : 0, c.section.line_len_cm / 100.0);
    script += row;
  }
  host_testing::ChildOptions slow;
  slow.timeout = std::chrono::seconds(120);  // scikit-rf takes its time to import
  const auto result = host_testing::run_child({"/usr/bin/python3", "-c", script}, slow);
  ASSERT_EQ(result.status, 0) << result.err;
  std::size_t at = 0;
  for (const LineCase& c : line_cases()) {
    SCOPED_TRACE(c.cable);
    // scikit-rf may say more on standard output before.
    at = result.out.find("z ", at);
    double re = 0, im = 0;
    int used = 0;
    ASSERT_EQ(std::sscanf(result.out.c_str() + at, "z %lf %lf%n", &re, &im, &used), 2)
        << result.out;
    at += static_cast<std::size_t>(used);
    const std::vector<SectionNote> design{c.section};
    expect_close(lossy_design_impedance(design, c.freq_mhz, c.load, on(c.cable)), {re, im}, 1e-9);
    // And the loss is there: not the ideal line's impedance.
    EXPECT_GT(std::abs(lossy_design_impedance(design, c.freq_mhz, c.load, on(c.cable)) -
                       design_impedance(design, c.freq_mhz, c.load)),
              1e-3 * std::abs(Complex(re, im)));
  }
}

// A distortionless line (R / L = G / C) has a real characteristic
// impedance sqrt(L / C) and gamma = sqrt(R G) + j w sqrt(L C): R = alpha Z0,
// G = alpha / Z0, L = beta Z0 / w, C = beta / (w Z0). As a ladder of short
// cells, ngspice's.
std::string ladder(const LineCase& c, int cells) {
  const double z0 = c.section.line_z0_ohm, len = c.section.line_len_cm / 100.0;
  const double w = 2 * std::numbers::pi * c.freq_mhz * 1e6;
  const double alpha = cable_named(c.cable)->alpha_np_per_m(c.freq_mhz * 1e6);
  const double beta = beta_per_m(c), dl = len / cells;
  using sections_testing::spice_number;
  const bool stub = c.section.kind == SectionKind::shunt_stub;
  std::string lines;
  // Symmetric cells, half the series part on each side of the shunt
  // part, from the port (the line's input) to node {p}x<cells>, its far end.
  const auto node = [](int k) { return k == 0 ? std::string("{p}") : "{p}x" + std::to_string(k); };
  const std::string r = spice_number(alpha * z0 * dl / 2), l = spice_number(beta * z0 / w * dl / 2);
  for (int k = 0; k < cells; ++k) {
    const std::string id = "{p}_" + std::to_string(k), a = node(k), b = node(k + 1),
                      mid = "{p}c" + std::to_string(k), half_a = "{p}h" + std::to_string(k),
                      half_b = "{p}g" + std::to_string(k);
    lines += "Ra" + id + " " + a + " " + half_a + " " + r + "\n";
    lines += "La" + id + " " + half_a + " " + mid + " " + l + "\n";
    lines += "G" + id + " " + mid + " 0 " + mid + " 0 " + spice_number(alpha / z0 * dl) + "\n";
    lines += "C" + id + " " + mid + " 0 " + spice_number(beta / (w * z0) * dl) + "\n";
    lines += "Rb" + id + " " + mid + " " + half_b + " " + r + "\n";
    lines += "Lb" + id + " " + half_b + " " + b + " " + l + "\n";
  }
  const std::string far = node(cells);
  if (!stub)
    return lines +
           sections_testing::load_elements(far, c.load.real(), c.load.imag(), c.freq_mhz * 1e6);
  if (c.section.shorted_stub) lines += "Rs{p} " + far + " 0 1e-9\n";
  return lines +
         sections_testing::load_elements("{p}", c.load.real(), c.load.imag(), c.freq_mhz * 1e6);
}

TEST(LossyModel, LinesAgainstNgspiceLadder) {
  if (!sections_testing::ngspice_available()) GTEST_SKIP() << "no ngspice";
  // The symmetric ladder errs in even powers of (beta l / n): two ladders,
  // of n and 2n cells, extrapolated (Richardson) leave (beta l / n)^4.
  constexpr int cells = 60;
  for (const LineCase& c : line_cases()) {
    SCOPED_TRACE(c.cable);
    const auto z = sections_testing::simulate(
        {{c.freq_mhz * 1e6, ladder(c, cells)}, {c.freq_mhz * 1e6, ladder(c, 2 * cells)}});
    const Complex spice = (4.0 * z[1] - z[0]) / 3.0;
    const std::vector<SectionNote> design{c.section};
    const double bl = beta_per_m(c) * c.section.line_len_cm / 100;
    expect_close(lossy_design_impedance(design, c.freq_mhz, c.load, on(c.cable)), spice,
                 std::max(1e-7, std::pow(bl / cells, 4)));
  }
}

}  // namespace
}  // namespace host
