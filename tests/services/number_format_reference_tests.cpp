// The number forms against the implementation they replaced
// (support/number_format_reference.cpp), character for character, over
// millions of random numbers: every bit pattern of a float or a double
// (denormals, infinities and NaNs among them), decimal values of every
// size as a user types them, and fixed fields of random widths and
// decimals. SMITHCALC_FORMAT_CASES and SMITHCALC_FORMAT_SEED repeat or
// lengthen a run.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "services/number_format.h"
#include "state/program_state.h"
#include "support/environment.h"
#include "support/number_format_reference.h"

namespace {

using smith::state;
using testing_support::from_environment;

class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

  // Any bit pattern half of the time, else a decimal of a few digits at a
  // power of ten from 1e-12 to 1e12, either sign.
  float single() {
    if (below(2) == 0) return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
    const double digits = static_cast<double>(below(1000000)) / std::pow(10.0, below(7));
    const double value = digits * std::pow(10.0, below(25) - 12);
    return static_cast<float>(below(2) == 0 ? value : -value);
  }

  // Any bit pattern, or a value in [1, 2) (the fractions of fixed fields).
  double twice() {
    if (below(2) == 0) return std::bit_cast<double>(random_());
    return 1 + std::ldexp(static_cast<double>(random_() >> 11), -53);
  }

  // Mostly the table's few decimals, sometimes many, now and then very many.
  int decimals() {
    const int pick = below(100);
    if (pick < 80) return below(9);
    if (pick < 98) return below(40);
    return below(4097);
  }

 private:
  std::mt19937_64 random_;
};

TEST(NumberFormatReference, SinglesAndFieldsAreWrittenAsBefore) {
  Numbers numbers(from_environment("SMITHCALC_FORMAT_SEED", 20261224));
  const auto cases = from_environment("SMITHCALC_FORMAT_CASES", 2000000);
  for (std::uint64_t n = 0; n < cases; ++n) {
    const float x = numbers.single();
    const std::string free = reference::free_form(x, 7, 'E');
    ASSERT_EQ(smith::free_format(x), free) << std::bit_cast<std::uint32_t>(x);
    state.num_reg = x;
    smith::format_number();
    ASSERT_EQ(state.text_reg, x < 0 ? free : free.substr(1)) << std::bit_cast<std::uint32_t>(x);

    const int width = numbers.below(24);
    const int decimals = numbers.decimals();
    state.width_reg = static_cast<float>(width);
    state.option_reg = static_cast<float>(decimals);
    smith::format_fixed();
    ASSERT_EQ(state.text_reg, reference::fixed(x, state.width_reg, state.option_reg))
        << std::bit_cast<std::uint32_t>(x) << " in " << width << " with " << decimals;
  }
}

TEST(NumberFormatReference, DoublesAreWrittenAsBefore) {
  Numbers numbers(from_environment("SMITHCALC_FORMAT_SEED", 20261224) + 1);
  // Most bit patterns are beyond the quick digits: both sides print the
  // exact expansion, slowly.
  const auto cases = from_environment("SMITHCALC_FORMAT_CASES", 2000000) / 4;
  for (std::uint64_t n = 0; n < cases; ++n) {
    const double x = numbers.twice();
    ASSERT_EQ(smith::free_format(x), reference::free_form(x, 16, 'D'))
        << std::bit_cast<std::uint64_t>(x);
  }
}

// Fields wide enough for every digit of a number, where no asterisks hide
// a difference, and the cases at the edges of rounding.
TEST(NumberFormatReference, WideFieldsAndHalvesAreWrittenAsBefore) {
  Numbers numbers(from_environment("SMITHCALC_FORMAT_SEED", 20261224) + 2);
  const auto cases = from_environment("SMITHCALC_FORMAT_CASES", 2000000) / 4;
  for (std::uint64_t n = 0; n < cases; ++n) {
    float x = numbers.single();
    const int decimals = numbers.below(12);
    // Now and then an exact half at the last decimal, or just beside one.
    if (numbers.below(4) == 0 && std::isfinite(x)) {
      const double half =
          (std::round(double(x) * std::pow(10.0, decimals)) + 0.5) / std::pow(10.0, decimals);
      x = std::nextafter(static_cast<float>(half), numbers.below(2) == 0 ? 0.0f : 1e30f);
      if (numbers.below(3) == 0) x = static_cast<float>(half);
    }
    state.num_reg = x;
    state.width_reg = 60;
    state.option_reg = static_cast<float>(decimals);
    smith::format_fixed();
    ASSERT_EQ(state.text_reg, reference::fixed(x, 60, state.option_reg))
        << std::bit_cast<std::uint32_t>(x) << " with " << decimals;
  }
}

}  // namespace
