#include "host/network/section_model.h"

#include <cmath>
#include <numbers>

#include "host/network/complex_division.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

constexpr double pi = calculator_pi;
const Complex j(0, 1);

// With f in MHz, L in uH and C in pF, in ohm: the inductor's reactance, the
// size of the capacitor's, and the reactance of the two in parallel.
double inductor_ohm(const SectionNote& s, double f) { return f * 2 * pi * s.l_uh; }
double capacitor_ohm(const SectionNote& s, double f) { return 1000000 / (f * s.c_pf * pi * 2); }
double parallel_lc_ohm(const SectionNote& s, double f) {
  const double w = f * 2 * pi;
  return inductor_ohm(s, f) / (1 - w * w * s.l_uh * s.c_pf * 0.000001);
}

// A reactance that is not finite makes no chain matrix: the calculator's
// table has no finite impedance there either.
Abcd series_reactance(double x_ohm) {
  if (!std::isfinite(x_ohm)) return series_impedance(Complex(NAN, NAN));
  return series_impedance(j * x_ohm);
}
Abcd shunt_reactance(double x_ohm) {
  if (!std::isfinite(x_ohm) || x_ohm == 0) return shunt_admittance(Complex(NAN, NAN));
  return shunt_admittance(-j / x_ohm);
}

// A lossless line of characteristic impedance z0 and electrical length t.
Abcd line(double z0, double t) {
  if (!std::isfinite(t) || !std::isfinite(z0) || z0 == 0) return {NAN, NAN, NAN, NAN};
  return {std::cos(t), j * z0 * std::sin(t), j * std::sin(t) / z0, std::cos(t)};
}

// The stub's reactance across the load: a shorted stub Z0 tan(theta); the
// open one adds 90 degrees, which pi_value turns into pi_value / 2 radians.
double stub_ohm(const SectionNote& s, double f) {
  const double t = electrical_length_rad(s, f);
  return std::tan(s.shorted_stub ? t : t + 90 * pi / 180) * s.line_z0_ohm;
}

// An ideal transformer of turns ratio sqrt(ratio) multiplies the impedance
// by the ratio; a negative ratio (which no transformer has) keeps the same
// form with a negative voltage ratio.
Abcd transformer(double ratio) {
  if (!std::isfinite(ratio) || ratio == 0) return {NAN, NAN, NAN, NAN};
  const double turns = std::sqrt(std::fabs(ratio));
  return {ratio < 0 ? -turns : turns, 0.0, 0.0, 1 / turns};
}

}  // namespace

double inductor_reactance_ohm(const SectionNote& s, double f) { return inductor_ohm(s, f); }
double capacitor_reactance_ohm(const SectionNote& s, double f) { return capacitor_ohm(s, f); }

double electrical_length_rad(const SectionNote& s, double freq_mhz) {
  const double len_in = s.line_len_cm / 2.54;
  const double theta_deg = freq_mhz / (39.37 * s.line_vf) * 1.2 * len_in;
  return theta_deg * pi / 180;
}

Abcd section_two_port(const SectionNote& s, double f) {
  switch (s.kind) {
    case SectionKind::series_c: return series_reactance(-capacitor_ohm(s, f));
    case SectionKind::series_l: return series_reactance(inductor_ohm(s, f));
    case SectionKind::series_tuned_series:
      return series_reactance(inductor_ohm(s, f) - capacitor_ohm(s, f));
    case SectionKind::series_tuned_parallel: return series_reactance(parallel_lc_ohm(s, f));
    case SectionKind::series_line: return line(s.line_z0_ohm, electrical_length_rad(s, f));
    case SectionKind::shunt_c: {
      // The capacitor's susceptance in siemens.
      const double b = f * (2 * pi * s.c_pf * 0.000001);
      if (!std::isfinite(b)) return shunt_admittance(Complex(NAN, NAN));
      return shunt_admittance(j * b);
    }
    case SectionKind::shunt_l: return shunt_reactance(inductor_ohm(s, f));
    case SectionKind::shunt_tuned_series:
      return shunt_reactance(inductor_ohm(s, f) - capacitor_ohm(s, f));
    case SectionKind::shunt_tuned_parallel: return shunt_reactance(parallel_lc_ohm(s, f));
    case SectionKind::shunt_stub: return shunt_reactance(stub_ohm(s, f));
    case SectionKind::transformer: return transformer(s.transform_ratio);
    case SectionKind::series_r:
      if (!std::isfinite(s.r_ohm)) return series_impedance(Complex(NAN, NAN));
      return series_impedance(double(s.r_ohm));
    case SectionKind::shunt_r:
      if (!std::isfinite(s.r_ohm) || s.r_ohm == 0) return shunt_admittance(Complex(NAN, NAN));
      return shunt_admittance(1 / double(s.r_ohm));
  }
  return {NAN, NAN, NAN, NAN};
}

Complex section_impedance(const SectionNote& s, double f, Complex z_load) {
  const Abcd two_port = section_two_port(s, f);
  if (!finite(two_port)) return {NAN, NAN};
  Complex z = input_impedance(two_port, z_load);
  if (s.kind != SectionKind::series_line) return z;
  // DELIBERATE: the calculator turns a load reflection (against the line)
  // whose real part is negative by a further 180 degrees, which pi_value
  // makes pi_value radians: the reflection at the line's input is turned
  // back by pi - pi_value (2.65e-6 radians) from the ideal line's. The table
  // shows it, so the impedance here does too; no two-port can, since it
  // depends on the load.
  const double z0 = s.line_z0_ohm;
  const double load_gamma_re = (std::norm(z_load) - z0 * z0) / std::norm(z_load + z0);
  if (!(load_gamma_re < 0)) return z;
  const Complex gamma = divide(z - z0, z + z0) * std::polar(1.0, std::numbers::pi - pi);
  return z0 * divide(1.0 + gamma, 1.0 - gamma);
}

Complex design_impedance(std::span<const SectionNote> load_first, double f, Complex z) {
  for (const SectionNote& s : load_first) z = section_impedance(s, f, z);
  return z;
}

Abcd design_two_port(std::span<const SectionNote> load_first, double f) {
  Abcd whole;
  for (const SectionNote& s : load_first) whole = section_two_port(s, f) * whole;
  return whole;
}

int first_section_without_two_port(std::span<const SectionNote> load_first, double f) {
  for (std::size_t k = 0; k < load_first.size(); ++k)
    if (!finite(section_two_port(load_first[k], f))) return static_cast<int>(k);
  return -1;
}

}  // namespace host
