#include <gtest/gtest.h>

#include <cmath>

#include "host/match/nelder_mead.h"

namespace {

TEST(NelderMead, FindsTheMinimumOfRosenbrocksValley) {
  const auto rosenbrock = [](const std::vector<double>& x) {
    return 100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2);
  };
  host::NelderMeadOptions options;
  options.initial_step = 0.5;
  options.max_evaluations = 5000;
  const host::Minimum m = host::nelder_mead(rosenbrock, {-1.2, 1}, options);
  EXPECT_NEAR(m.point[0], 1, 1e-4);
  EXPECT_NEAR(m.point[1], 1, 1e-4);
  EXPECT_LE(m.evaluations, 5000u + 10);
}

TEST(NelderMead, TakesTheKinkOfAWorstCase) {
  // The worst of three planes, as a worst SWR over a band is: its minimum
  // sits on a kink at (1, 2).
  const auto worst = [](const std::vector<double>& x) {
    return std::max({std::fabs(x[0] - 1) + std::fabs(x[1] - 2), 2 * (x[0] - 1), x[1] - 2});
  };
  const host::Minimum m = host::nelder_mead(worst, {4, -3});
  EXPECT_NEAR(m.point[0], 1, 1e-6);
  EXPECT_NEAR(m.point[1], 2, 1e-6);
}

TEST(NelderMead, NotANumberCountsAsWorse) {
  // Outside x > 0 the objective is not a number: the search stays inside.
  const auto f = [](const std::vector<double>& x) {
    return x[0] > 0 ? std::pow(x[0] - 0.5, 2) : std::nan("");
  };
  const host::Minimum m = host::nelder_mead(f, {0.05});
  EXPECT_NEAR(m.point[0], 0.5, 1e-5);
  EXPECT_TRUE(std::isfinite(m.value));
}

}  // namespace
