// The sanitizer build catches what it is there for, and leaves IEEE
// arithmetic alone: a division by zero gives infinity and goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Reached only if the compiler knows __has_feature; elsewhere the name stays undefined and the two
// death tests below are skipped.
#define SMITHCALC_SANITIZED 1
#endif
#endif

#ifdef SMITHCALC_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

TEST(SanitizerBuild, FloatToIntegerOutOfRangeStopsTheRun) {
  if (!sanitized) GTEST_SKIP() << "not the sanitizer build";
  // The volatile variable keeps the compiler from folding the conversion; 1e30 is far above the
  // largest int, about 2.1e9.
  volatile float huge = 1e30f;
  EXPECT_DEATH(
      {
        volatile int i = static_cast<int>(huge);
        (void)i;
      },
      "outside the range of representable values");
  volatile float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_DEATH(
      {
        volatile int i = static_cast<int>(nan);
        (void)i;
      },
      "outside the range of representable values");
}

TEST(SanitizerBuild, ReadPastAnArrayStopsTheRun) {
  if (!sanitized) GTEST_SKIP() << "not the sanitizer build";
  std::vector<int> values(16);
  // Valid indexes are 0 to 15, so 16 reads just past the last element.
  volatile int index = 16;
  EXPECT_DEATH(
      {
        volatile int v = values.data()[index];
        (void)v;
      },
      "heap-buffer-overflow");
}

// Has no skip, so ordinary builds must pass it too: 1 / 0 is infinite and 0 / 0 is NaN.
TEST(SanitizerBuild, DivisionByZeroFollowsIeee) {
  volatile float zero = 0;
  volatile float one = 1;
  EXPECT_TRUE(std::isinf(one / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
  EXPECT_TRUE(std::isinf(double(one) / double(zero)));
}

}  // namespace
