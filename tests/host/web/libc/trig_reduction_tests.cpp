// The page's reduction of large arguments by pi/2 (libc_trig_reduction.cpp),
// built here on its own: the quadrant and the remainder it gives, put back
// through sin and cos of the remainder, against this machine's C library's
// sin and cos of the argument itself, which reduce it their own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

extern "C" int __rem_pio2_large(double* x, double* y, int e0, int nx, int prec);

namespace {

struct Reduced {
  int quadrant;
  double remainder;
};

// x > 0 in three pieces of 24 bits, as the library's __rem_pio2 hands it on.
Reduced reduce(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int e0 = static_cast<int>(bits >> 52) - (0x3ff + 23);
  bits = (bits & (~0ull >> 12)) | (std::uint64_t{0x3ff + 23} << 52);
  double z;
  std::memcpy(&z, &bits, sizeof z);
  double pieces[3], y[2];
  int i = 0;
  for (; i < 2; ++i) {
    pieces[i] = static_cast<double>(static_cast<std::int32_t>(z));
    z = (z - pieces[i]) * 0x1p24;
  }
  pieces[i] = z;
  while (pieces[i] == 0.0) --i;
  const int n = __rem_pio2_large(pieces, y, e0, i + 1, 1);
  return {n, y[0] + y[1]};
}

// sin and cos of the argument, from its quadrant and remainder.
double sine(const Reduced& r) {
  const double s = std::sin(r.remainder), c = std::cos(r.remainder);
  const double by_quadrant[] = {s, c, -s, -c};
  return by_quadrant[r.quadrant & 3];
}
double cosine(const Reduced& r) { return sine({r.quadrant + 1, r.remainder}); }

void expect_reduced(double x) {
  const Reduced r = reduce(x);
  ASSERT_LE(std::fabs(r.remainder), 0.7854) << x;  // pi/4 and rounding
  // Both are within an ulp or two of the truth; a remainder a bit off
  // would be off by far more.
  const auto near = [](double a, double b) {
    return std::fabs(a - b) <= 4 * std::numeric_limits<double>::epsilon() *
                                   std::max({std::fabs(a), std::fabs(b), 0x1p-30});
  };
  EXPECT_PRED2(near, sine(r), std::sin(x)) << std::hexfloat << x;
  EXPECT_PRED2(near, cosine(r), std::cos(x)) << std::hexfloat << x;
}

TEST(TrigReduction, GivesTheQuadrantAndTheRemainderOfAnyLargeDouble) {
  std::mt19937_64 random(20270103);
  for (int k = 0; k < 200000; ++k) {
    // Exponents from 2^20 up to the largest double, every mantissa.
    const std::uint64_t exponent = 0x3ff + 20 + random() % (0x7fe - 0x3ff - 20 + 1);
    std::uint64_t bits = (exponent << 52) | (random() >> 12);
    if (k % 4 == 0) bits &= ~0xffffffffull;  // pieces that are zero
    double x;
    std::memcpy(&x, &bits, sizeof x);
    expect_reduced(x);
  }
}

TEST(TrigReduction, HoldsWhereTheFirstTermsCancel) {
  // Near multiples of pi/2 the leading words of the product cancel and more
  // of the table is read: the double nearest to one of all (6381956970095103
  // times 2^797), and pi/2 and pi scaled.
  expect_reduced(0x1.6ac5b262ca1ffp+849);
  for (int e = 20; e < 1000; e += 7)
    for (const double m : {1.5707963267948966, 3.141592653589793}) expect_reduced(std::ldexp(m, e));
  expect_reduced(0x1.fffffffffffffp+1023);
  // sin(1e22), from a reduction worked to more digits than a double holds.
  EXPECT_DOUBLE_EQ(sine(reduce(1e22)), -0.8522008497671888);
}

}  // namespace
