/*
 * Minimises a function of several variables without derivatives, by moving a simplex of n + 1
 * points downhill. The start is evaluated once, then one search runs, plus one for each restart,
 * each from the best point so far. All rounds update the same result, whose evaluation count they
 * share, so the budget covers them together. The result is replaced only by a strictly lower
 * value, so it is never worse than the start.
 */
#include "host/match/nelder_mead.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace host {
namespace {

struct Vertex {
  std::vector<double> x;
  double f;
};

// The standard coefficients: reflection 1, expansion 2, contraction and
// shrink by half.
void search(const Objective& f, Minimum& best, const NelderMeadOptions& o) {
  const std::size_t n = best.point.size();
  auto eval = [&](const std::vector<double>& x) {
    ++best.evaluations;
    const double v = f(x);
    // NaN would break the ordering the sort relies on; as infinity the point simply loses every
    // comparison.
    return std::isnan(v) ? INFINITY : v;
  };
  std::vector<Vertex> simplex;
  simplex.push_back({best.point, best.value});
  for (std::size_t k = 0; k < n; ++k) {
    std::vector<double> x = best.point;
    x[k] += o.initial_step;
    simplex.push_back({x, eval(x)});
  }
  std::vector<double> centroid(n), trial(n);
  // Leaves the point in `trial`, which the next call overwrites, so a caller must store it before
  // trying another.
  auto along = [&](double t) {
    // centroid + t (centroid - worst)
    for (std::size_t k = 0; k < n; ++k)
      trial[k] = centroid[k] + t * (centroid[k] - simplex.back().x[k]);
    return eval(trial);
  };
  // Checked between steps only, so a shrink, with its n evaluations, can overrun the limit.
  while (best.evaluations < o.max_evaluations) {
    std::sort(simplex.begin(), simplex.end(),
              [](const Vertex& a, const Vertex& b) { return a.f < b.f; });
    double size = 0;
    for (std::size_t v = 1; v <= n; ++v)
      for (std::size_t k = 0; k < n; ++k)
        size = std::max(size, std::fabs(simplex[v].x[k] - simplex[0].x[k]));
    if (simplex.back().f - simplex.front().f <= o.tolerance && size <= o.min_size) break;
    // Ends a collapsed simplex whose values still differ, or are all infinite, where the
    // difference above is NaN and its test fails.
    if (size <= o.min_size * 1e-3) break;
    std::fill(centroid.begin(), centroid.end(), 0.0);
    for (std::size_t v = 0; v < n; ++v)
      for (std::size_t k = 0; k < n; ++k) centroid[k] += simplex[v].x[k] / double(n);
    const double reflected = along(1);
    if (reflected < simplex.front().f) {
      // along(2) overwrites the trial point: the reflected one is kept apart.
      const std::vector<double> r = trial;  // NOLINT(performance-unnecessary-copy-initialization)
      const double expanded = along(2);
      if (expanded < reflected)
        simplex.back() = {trial, expanded};
      else
        simplex.back() = {r, reflected};
      continue;
    }
    // Better than the second worst is enough: the new point will not be the worst again after
    // sorting.
    if (reflected < simplex[n - 1].f) {
      simplex.back() = {trial, reflected};
      continue;
    }
    // Contract: outside when the reflection is better than the worst.
    const bool outside = reflected < simplex.back().f;
    const double contracted = along(outside ? 0.5 : -0.5);
    if (contracted < std::min(reflected, simplex.back().f)) {
      simplex.back() = {trial, contracted};
      continue;
    }
    for (std::size_t v = 1; v <= n; ++v) {
      for (std::size_t k = 0; k < n; ++k)
        simplex[v].x[k] = simplex[0].x[k] + 0.5 * (simplex[v].x[k] - simplex[0].x[k]);
      simplex[v].f = eval(simplex[v].x);
    }
  }
  // The budget can end the loop before the next sort, so the front need not be the lowest.
  const auto lowest = std::min_element(simplex.begin(), simplex.end(),
                                       [](const Vertex& a, const Vertex& b) { return a.f < b.f; });
  if (lowest->f < best.value) {
    best.point = lowest->x;
    best.value = lowest->f;
  }
}

}  // namespace

Minimum nelder_mead(const Objective& f, std::vector<double> start,
                    const NelderMeadOptions& options) {
  Minimum best;
  best.point = std::move(start);
  best.value = f(best.point);
  best.evaluations = 1;
  if (std::isnan(best.value)) best.value = INFINITY;
  if (best.point.empty()) return best;
  NelderMeadOptions again = options;
  for (int round = 0; round <= options.restarts; ++round) {
    search(f, best, again);
    // With the defaults a restart steps 0.01 instead of 0.1; later restarts keep that step.
    again.initial_step = std::max(options.initial_step * 0.1, options.min_size * 10);
  }
  return best;
}

}  // namespace host
