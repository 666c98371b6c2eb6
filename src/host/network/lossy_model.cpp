/*
 * Models matching sections whose coils, capacitors and lines lose power, as two-port matrices at
 * one frequency in MHz. A section is first broken into its parts with their losses, then reduced
 * to an arm impedance or a line, and that becomes a matrix; ideal cases go to section_two_port
 * instead. Whole designs are walked from the load towards the transmitter, either multiplying
 * matrices or carrying an impedance along. NaN marks a section that has no finite matrix.
 */
#include "host/network/lossy_model.h"

#include <cmath>

#include "host/network/reflection.h"
#include "host/network/section_model.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

// A quality of infinity (or none given) leaves the part ideal.
double loss_of(double reactance_size, double q) { return std::isinf(q) ? 0.0 : reactance_size / q; }

// The absolute value keeps the resistance from going negative. A reactance of 100 ohm at Q 200
// gives 0.5 + j100.
Complex coil(const SectionNote& s, double f, const PartLosses& losses) {
  const double x = inductor_reactance_ohm(s, f);
  return {loss_of(std::fabs(x), losses.coil_q), x};
}

// The loss uses the size of the reactance, and the minus sign that makes the part capacitive is
// applied here.
Complex capacitor(const SectionNote& s, double f, const PartLosses& losses) {
  const double x = capacitor_reactance_ohm(s, f);
  return {loss_of(std::fabs(x), losses.cap_q), -x};
}

// For ideal parts exactly at resonance a + b is 0 and the result is not finite, which
// lossy_section_two_port turns into a NaN matrix.
Complex parallel(Complex a, Complex b) { return a * b / (a + b); }

}  // namespace

Complex LossyParts::arm_ohm() const {
  switch (place) {
    case Place::stub: {
      // The input of a shorted stub is Z0 tanh(gl) and of an open one Z0 / tanh(gl); without loss
      // tanh(j theta) is j tan(theta), the usual stub formula.
      const Complex t = std::tanh(gamma_length);
      return shorted ? line_z0_ohm * t : line_z0_ohm / t;
    }
    case Place::line:
    // Neither of these can be expressed as one arm impedance, so callers must handle them before
    // asking for it.
    case Place::transformer: return {NAN, NAN};
    case Place::series:
    case Place::shunt: break;
  }
  switch (pair) {
    case Pair::in_series: return z_coil + z_cap;
    case Pair::in_parallel: return parallel(z_coil, z_cap);
    case Pair::single: break;
  }
  return single == 'L' ? z_coil : single == 'C' ? z_cap : z_resistor;
}

LossyParts lossy_parts(const SectionNote& s, double f, const PartLosses& losses) {
  using Place = LossyParts::Place;
  using Pair = LossyParts::Pair;
  LossyParts parts;
  // Fills `parts` by reference and returns a copy. A pair passes 0 for `single`, and the tests on
  // `pair` then compute both coil and capacitor.
  const auto arm = [&](Place place, Pair pair, char single) {
    parts.place = place;
    parts.pair = pair;
    parts.single = single;
    if (single == 'L' || pair != Pair::single) parts.z_coil = coil(s, f, losses);
    if (single == 'C' || pair != Pair::single) parts.z_cap = capacitor(s, f, losses);
    if (single == 'R') parts.z_resistor = double(s.r_ohm);
    return parts;
  };
  switch (s.kind) {
    case SectionKind::series_c: return arm(Place::series, Pair::single, 'C');
    case SectionKind::series_l: return arm(Place::series, Pair::single, 'L');
    case SectionKind::series_r: return arm(Place::series, Pair::single, 'R');
    case SectionKind::series_tuned_series: return arm(Place::series, Pair::in_series, 0);
    case SectionKind::series_tuned_parallel: return arm(Place::series, Pair::in_parallel, 0);
    case SectionKind::shunt_c: return arm(Place::shunt, Pair::single, 'C');
    case SectionKind::shunt_l: return arm(Place::shunt, Pair::single, 'L');
    case SectionKind::shunt_r: return arm(Place::shunt, Pair::single, 'R');
    case SectionKind::shunt_tuned_series: return arm(Place::shunt, Pair::in_series, 0);
    case SectionKind::shunt_tuned_parallel: return arm(Place::shunt, Pair::in_parallel, 0);
    case SectionKind::series_line:
    case SectionKind::shunt_stub: {
      parts.place = s.kind == SectionKind::series_line ? Place::line : Place::stub;
      parts.line_z0_ohm = s.line_z0_ohm;
      parts.shorted = s.shorted_stub;
      // The frequency goes from MHz to Hz and the length from cm to metres. At 0.00518 nepers per
      // metre, 250 cm gives about 0.013.
      const double alpha_l =
          losses.cable ? losses.cable->alpha_np_per_m(f * 1e6) * s.line_len_cm / 100 : 0.0;
      parts.gamma_length = {alpha_l, electrical_length_rad(s, f)};
      return parts;
    }
    case SectionKind::transformer:
      parts.place = Place::transformer;
      parts.ratio = s.transform_ratio;
      return parts;
  }
  return parts;
}

Abcd line_two_port(double z0, Complex gl) {
  // A zero impedance would divide by zero in s / z0 below.
  if (!finite(gl) || !std::isfinite(z0) || z0 == 0) return {NAN, NAN, NAN, NAN};
  const Complex c = std::cosh(gl), s = std::sinh(gl);
  return {c, z0 * s, s / z0, c};
}

Abcd lossy_section_two_port(const SectionNote& s, double f, const PartLosses& losses) {
  // Stubs count as lines here: without a cable neither has loss, whatever the coil and capacitor
  // qualities are.
  const bool lossless_line =
      !losses.cable && (s.kind == SectionKind::series_line || s.kind == SectionKind::shunt_stub);
  // The ideal parts, lines without a cable and the transformer are the
  // calculator's own.
  if (lossless_line || s.kind == SectionKind::transformer || s.kind == SectionKind::series_r ||
      s.kind == SectionKind::shunt_r)
    return section_two_port(s, f);
  const LossyParts parts = lossy_parts(s, f, losses);
  using Place = LossyParts::Place;
  // Must come before arm_ohm, which gives NaN for a line.
  if (parts.place == Place::line) return line_two_port(parts.line_z0_ohm, parts.gamma_length);
  const Complex z = parts.arm_ohm();
  if (!finite(z)) return {NAN, NAN, NAN, NAN};
  if (parts.place == Place::series) return series_impedance(z);
  // A short across the ports has infinite admittance, so it is marked as NaN rather than divided
  // into 1.
  if (z == Complex(0)) return shunt_admittance(Complex(NAN, NAN));
  return shunt_admittance(1.0 / z);
}

Abcd lossy_design_two_port(std::span<const SectionNote> load_first, double f,
                           const PartLosses& losses) {
  Abcd whole;
  // Each later section lies nearer the transmitter and so multiplies from the left: for A at the
  // load and then B, the result is B * A.
  for (const SectionNote& s : load_first) whole = lossy_section_two_port(s, f, losses) * whole;
  return whole;
}

Complex lossy_design_impedance(std::span<const SectionNote> load_first, double f, Complex z,
                               const PartLosses& losses) {
  for (const SectionNote& s : load_first) {
    const Abcd two_port = lossy_section_two_port(s, f, losses);
    // Stops at the first section without a finite matrix. With no sections at all, the load
    // impedance comes back unchanged.
    if (!finite(two_port)) return {NAN, NAN};
    z = input_impedance(two_port, z);
  }
  return z;
}

}  // namespace host
