#include "host/match/l_networks.h"

#include <cmath>

namespace host {

std::vector<LNetwork> l_networks(std::complex<double> z, double r) {
  std::vector<LNetwork> found;
  if (!(r > 0) || !std::isfinite(z.real()) || !std::isfinite(z.imag()) || std::abs(z) == 0)
    return found;
  const std::complex<double> y = 1.0 / z;
  const double g = y.real(), b = y.imag();
  // Shunt part at the load: B + b = +-sqrt(G (1/r - G)), then the series
  // part cancels what reactance is left.
  if (g > 0 && g <= 1 / r) {
    const double root = std::sqrt(g * (1 / r - g));
    for (const double total : {root, -root}) {
      found.push_back({true, total / (g * g + total * total), total - b});
      if (root == 0) break;
    }
  }
  const double rs = z.real(), xs = z.imag();
  if (rs > 0 && rs <= r) {
    const double root = std::sqrt(rs * (r - rs));
    for (const double total : {root, -root}) {
      found.push_back({false, total - xs, total / (rs * rs + total * total)});
      if (root == 0) break;
    }
  }
  return found;
}

}  // namespace host
