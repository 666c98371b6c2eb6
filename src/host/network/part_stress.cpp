#include "host/network/part_stress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace host {
namespace {

using Place = LossyParts::Place;
using Pair = LossyParts::Pair;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Points along a line where its voltage and current are looked at, for
// their highest: a standing wave's peak is within a few per cent of them.
constexpr int line_steps = 64;

struct Wave {
  Complex v, i;  // rms
};

double power(Wave w) { return (w.v * std::conj(w.i)).real(); }

// The voltage and current at port 2 from those at port 1.
Wave through(const Abcd& p, Wave in) {
  const Complex det = p.a * p.d - p.b * p.c;
  return {(p.d * in.v - p.b * in.i) / det, (-p.c * in.v + p.a * in.i) / det};
}

PartStress part(std::size_t section, char kind, Complex v, Complex i) {
  return {section, kind, std::numbers::sqrt2 * std::abs(v), std::abs(i), (v * std::conj(i)).real(),
          0,       0};
}

// The parts of a series or shunt arm with `v` across it and `i` through it.
void arm_parts(const LossyParts& p, std::size_t section, Wave across,
               std::vector<PartStress>& out) {
  switch (p.pair) {
    case Pair::single: {
      out.push_back(part(section, p.single, across.v, across.i));
      return;
    }
    case Pair::in_series:
      out.push_back(part(section, 'L', across.i * p.z_coil, across.i));
      out.push_back(part(section, 'C', across.i * p.z_cap, across.i));
      return;
    case Pair::in_parallel:
      out.push_back(part(section, 'L', across.v, across.v / p.z_coil));
      out.push_back(part(section, 'C', across.v, across.v / p.z_cap));
      return;
  }
}

// A line or stub entered by `in`: its highest voltage and current, sampled
// along it, and the power it turns into heat.
PartStress line_part(const LossyParts& p, std::size_t section, Wave in, Wave out) {
  double v = 0, i = 0;
  for (int k = 0; k <= line_steps; ++k) {
    const Wave w =
        through(line_two_port(p.line_z0_ohm, p.gamma_length * (double(k) / line_steps)), in);
    v = std::max(v, std::abs(w.v));
    i = std::max(i, std::abs(w.i));
  }
  return {section, 'T', std::numbers::sqrt2 * v, i, power(in) - power(out), 0, 0};
}

}  // namespace

NetworkStress network_stress(std::span<const platform::SectionNote> load_first, double f,
                             Complex z_load, double power_w, const PartLosses& losses) {
  NetworkStress out;
  const std::size_t n = load_first.size();
  // The impedance at each node: 0 at the load, k + 1 into section k.
  std::vector<Complex> node(n + 1, z_load);
  std::vector<Abcd> two_ports(n);
  for (std::size_t k = 0; k < n; ++k) {
    two_ports[k] = lossy_section_two_port(load_first[k], f, losses);
    node[k + 1] = finite(two_ports[k]) ? input_impedance(two_ports[k], node[k]) : Complex(nan);
  }
  out.input_ohm = node[n];
  out.input_w = power_w;
  if (!finite(out.input_ohm) || !(out.input_ohm.real() > 0)) {
    out.load_w = out.loss_w = out.loss_db = nan;
    return out;
  }
  const Complex i_in = std::sqrt(power_w / out.input_ohm.real());
  Wave at{i_in * out.input_ohm, i_in};
  for (std::size_t k = n; k-- > 0;) {
    const LossyParts parts = lossy_parts(load_first[k], f, losses);
    const Wave next = through(two_ports[k], at);
    switch (parts.place) {
      case Place::series: arm_parts(parts, k, {at.v - next.v, at.i}, out.parts); break;
      case Place::shunt: arm_parts(parts, k, {at.v, at.i - next.i}, out.parts); break;
      case Place::stub:
        // Its far end is open or shorted: nothing leaves it.
        out.parts.push_back(line_part(parts, k, {at.v, at.i - next.i}, Wave{}));
        break;
      case Place::line: {
        PartStress line = line_part(parts, k, at, next);
        line.swr_load_end = swr_of(node[k], parts.line_z0_ohm);
        line.swr_input_end = swr_of(node[k + 1], parts.line_z0_ohm);
        out.parts.push_back(line);
        break;
      }
      case Place::transformer: break;
    }
    at = next;
  }
  // The ladder was walked from the transmitter; the parts read from the
  // load, a coil before its capacitor.
  std::stable_sort(out.parts.begin(), out.parts.end(),
                   [](const PartStress& a, const PartStress& b) { return a.section < b.section; });
  out.load_w = power(at);
  out.loss_w = out.input_w - out.load_w;
  out.loss_db = 10 * std::log10(out.input_w / out.load_w);
  return out;
}

}  // namespace host
