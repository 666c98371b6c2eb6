// The leading digits of a number's exact value: the quick integer way
// against the C library's exact expansion, over many values.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "services/number_digits.h"

namespace {

using smith::exact_leading_digits;
using smith::quick_leading_digits;

TEST(LeadingDigits, CutsOffTheExactValue) {
  struct Case {
    double magnitude;
    int count;
    std::uint64_t digits;
    int exponent;
  };
  const Case cases[] = {
      {1234566.5, 8, 12345665, 6},
      {static_cast<double>(1.05f), 8, 10499999, 0},  // 1.04999995231...
      {0.1, 17, 10000000000000000, -1},              // 0.1000000000000000055...
      {2.0 / 3.0, 17, 66666666666666662, -1},        // 0.66666666666666662965...
      {1e-40, 8, 99999999, -41},                     // not the float; the double 1e-40
      {FLT_MAX, 8, 34028234, 38},
      {9.999999999999999e22, 17, 99999999999999991, 22},
      {1.0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const auto exact = exact_leading_digits(c.magnitude, c.count);
    EXPECT_EQ(exact.digits, c.digits) << c.magnitude;
    EXPECT_EQ(exact.exponent, c.exponent) << c.magnitude;
    if (const auto quick = quick_leading_digits(c.magnitude, c.count)) {
      EXPECT_EQ(quick->digits, c.digits) << c.magnitude;
      EXPECT_EQ(quick->exponent, c.exponent) << c.magnitude;
    }
  }
}

void expect_same(double magnitude, int count) {
  const auto quick = quick_leading_digits(magnitude, count);
  if (!quick) return;
  const auto exact = exact_leading_digits(magnitude, count);
  ASSERT_EQ(quick->digits, exact.digits) << std::hexfloat << magnitude << " count " << count;
  ASSERT_EQ(quick->exponent, exact.exponent) << std::hexfloat << magnitude;
}

TEST(LeadingDigits, QuickWayAgreesWithTheExactExpansion) {
  std::mt19937_64 random(20261222);
  int quick = 0;
  for (int n = 0; n < 200000; ++n) {
    // Every float bit pattern that is finite and positive, and doubles of
    // every exponent, at the counts the number forms ask for.
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7FFFFFFFu);
    if (std::isfinite(single) && single > 0) {
      expect_same(single, 8);
      quick += quick_leading_digits(single, 8).has_value();
    }
    const double wide = std::bit_cast<double>(random() & 0x7FFFFFFFFFFFFFFFull);
    if (std::isfinite(wide) && wide > 0) expect_same(wide, 17);
    // The fractions of the fixed form: 1 <= f < 2, and near powers of ten.
    expect_same(1.0 + std::ldexp(static_cast<double>(random() >> 11), -53), 17);
    const double power = std::pow(10.0, static_cast<int>(random() % 40) - 10);
    expect_same(std::nextafter(power, 0.0), 17);
    expect_same(std::nextafter(power, 1e300), 8);
  }
  // The quick way must take the usual values, or it gains nothing.
  EXPECT_GT(quick, 50000);
}

}  // namespace
