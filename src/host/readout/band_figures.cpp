#include <cmath>

#include "host/readout/readout.h"

namespace host {
namespace {

// Walks from `best` by `step` (+1 or -1) while the SWR stays at or below
// the limit; the edge is where the straight line between the last point
// within and the first beyond crosses it.
double edge(const std::vector<double>& f, const std::vector<double>& swr, std::size_t best,
            int step, double limit, bool& open) {
  std::size_t k = best;
  for (;;) {
    const bool at_end = step < 0 ? k == 0 : k + 1 == f.size();
    if (at_end) {
      open = true;
      return f[k];
    }
    const std::size_t next = step < 0 ? k - 1 : k + 1;
    if (!(swr[next] <= limit)) {
      open = false;
      // An infinite SWR beyond: the edge is the last point within.
      if (!std::isfinite(swr[next])) return f[k];
      const double t = (limit - swr[k]) / (swr[next] - swr[k]);
      return f[k] + t * (f[next] - f[k]);
    }
    k = next;
  }
}

Bandwidth bandwidth(const std::vector<double>& f, const std::vector<double>& swr, std::size_t best,
                    double limit) {
  Bandwidth out;
  out.limit = limit;
  out.reached = swr[best] <= limit;
  if (!out.reached) return out;
  out.low_hz = edge(f, swr, best, -1, limit, out.low_open);
  out.high_hz = edge(f, swr, best, +1, limit, out.high_open);
  return out;
}

}  // namespace

std::optional<BandFigures> band_figures(const std::vector<double>& f,
                                        const std::vector<double>& swr, double low, double high) {
  if (f.empty()) return std::nullopt;
  std::optional<std::size_t> best;
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (f[k] < low || f[k] > high) continue;
    // The first of equal lowest SWRs; a point without a finite impedance
    // (NaN) is never the best.
    if (!best || swr[k] < swr[*best] || std::isnan(swr[*best])) best = k;
  }
  if (!best) {
    // No point within: the nearest to the band's middle stands for it.
    const double middle = (low + high) / 2;
    best = 0;
    for (std::size_t k = 1; k < f.size(); ++k)
      if (std::fabs(f[k] - middle) < std::fabs(f[*best] - middle)) best = k;
  }
  if (std::isnan(swr[*best])) return std::nullopt;
  BandFigures out;
  out.lowest_swr = swr[*best];
  out.lowest_swr_hz = f[*best];
  out.swr_1_5 = bandwidth(f, swr, *best, 1.5);
  out.swr_2 = bandwidth(f, swr, *best, 2);
  return out;
}

}  // namespace host
