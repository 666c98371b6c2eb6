// How far the calculator's float arithmetic can move the impedance of a
// design from its value in exact arithmetic: the calculator rounds every
// value it stores to a float (2^-24 relative). Each such rounding moves
// the final impedance by at most 2^-24 times its sensitivity to that
// value, which the model itself gives by a finite difference: to the
// impedance entering each section, to the frequency and to every value the
// section uses, and, for the series line, to the reflection coefficients
// and the angle it stores as floats. Each term counts the roundings it
// stands for (the impedance stored and the denominator it was divided by;
// a reactance or electrical length and the value it is made of), and the
// bound is twice their sum: the first-order terms leave out products of two
// roundings and the roundings of double arithmetic, which are smaller by
// far.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "host/network/section_model.h"

namespace host {

using Impedance = std::complex<double>;

// The values a section uses, each to be nudged in turn.
inline std::vector<float platform::SectionNote::*> values_of(platform::SectionKind kind) {
  using S = platform::SectionNote;
  using platform::SectionKind;
  switch (kind) {
    case SectionKind::series_c:
    case SectionKind::shunt_c: return {&S::c_pf};
    case SectionKind::series_l:
    case SectionKind::shunt_l: return {&S::l_uh};
    case SectionKind::series_r:
    case SectionKind::shunt_r: return {&S::r_ohm};
    case SectionKind::series_line:
    case SectionKind::shunt_stub: return {&S::line_z0_ohm, &S::line_vf, &S::line_len_cm};
    case SectionKind::transformer: return {&S::transform_ratio};
    default: return {&S::c_pf, &S::l_uh};
  }
}

// The bound at frequency f (MHz) for `load` through `sections`.
inline double float_bound(const std::vector<platform::SectionNote>& sections, double f,
                          std::complex<double> load) {
  const double h = 1e-6;
  const auto through = [&](std::size_t from, Impedance z) {
    for (std::size_t k = from; k < sections.size(); ++k) z = section_impedance(sections[k], f, z);
    return z;
  };
  const Impedance end = through(0, load);
  // The change of the end when the impedance after section `k - 1` is z.
  const auto moved = [&](std::size_t from, Impedance z) {
    return std::abs(through(from, z) - end);
  };
  double sum = 2 * (std::abs(end.real()) + std::abs(end.imag()));
  Impedance z = load;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const platform::SectionNote& s = sections[k];
    if (k > 0) {
      sum += 2 * moved(k, {z.real() * (1 + h), z.imag()}) / h;
      sum += 2 * moved(k, {z.real(), z.imag() * (1 + h)}) / h;
    }
    sum += 2 * moved(k + 1, section_impedance(s, f * (1 + h), z)) / h;
    for (float platform::SectionNote::*value : values_of(s.kind)) {
      platform::SectionNote nudged = s;
      nudged.*value = static_cast<float>(s.*value * (1 + h));
      // Too small a value for the nudge to reach the float: a double one.
      if (nudged.*value == s.*value) continue;
      const double step = (double(nudged.*value) - s.*value) / s.*value;
      sum += moved(k + 1, section_impedance(nudged, f, z)) / step;
    }
    const Impedance after = section_impedance(s, f, z);
    if (s.kind == platform::SectionKind::series_line) {
      // The reflection coefficients against the line and the turned angle
      // (degrees), each stored as a float.
      const double z0 = s.line_z0_ohm;
      const auto of_gamma = [z0](Impedance g) { return z0 * (1.0 + g) / (1.0 - g); };
      const Impedance g_in = (z - z0) / (z + z0);
      const Impedance g_out = (after - z0) / (after + z0);
      const double angle_deg = std::abs(std::arg(g_in) * 180 / std::numbers::pi) +
                               2 * electrical_length_rad(s, f) * 180 / calculator_pi + 180;
      // Rounded to floats: the real and imaginary parts and the size of
      // the one, the real and imaginary parts of the other.
      const double in_size = std::max(1.0, std::abs(g_in));
      const double out_size = std::max(1.0, std::abs(g_out));
      for (const Impedance step : {Impedance(h, 0), Impedance(0, h)}) {
        sum += 2 * in_size * moved(k, of_gamma(g_in + step)) / h;
        sum += out_size * moved(k + 1, of_gamma(g_out + step)) / h;
      }
      sum += moved(k + 1, of_gamma(g_out * std::polar(1.0, h))) / h * angle_deg * std::numbers::pi /
             180;
    }
    z = after;
  }
  return 2 * 0x1p-24 * sum;
}

}  // namespace host
