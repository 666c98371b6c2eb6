// A small Nelder-Mead simplex search, the finder's optimiser in the native
// program and the page alike (no well-kept library builds for both: NLopt
// is native only). Derivative-free, so it takes the kinks of a worst case
// over a band; a restart from the best point keeps a collapsed simplex from
// stopping it early.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace host {

struct NelderMeadOptions {
  double initial_step = 0.1;  // the first simplex's edge along each axis
  double tolerance = 1e-10;   // stop when the values of the simplex differ by less
  double min_size = 1e-9;     // and its points by less than this
  std::size_t max_evaluations = 2000;
  int restarts = 1;  // searches again from the best point found
};

struct Minimum {
  std::vector<double> point;
  double value = 0;
  std::size_t evaluations = 0;
};

using Objective = std::function<double(const std::vector<double>&)>;

Minimum nelder_mead(const Objective& f, std::vector<double> start,
                    const NelderMeadOptions& options = {});

}  // namespace host
