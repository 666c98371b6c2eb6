// The page's strtod and strtof: the same value, bit for bit, and the same
// end as the C library's (correctly rounded in both) for random decimals,
// the numbers halfway between two neighbours and next to them, the ends of
// each range, long runs of digits and the words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/web/libc/nearest_binary.h"

namespace host {
namespace {

template <typename T>
bool same_bits(T a, T b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void check(const std::string& text) {
  char* library_end = nullptr;
  char* our_end = nullptr;
  const double library = std::strtod(text.c_str(), &library_end);
  const double ours = nearest_double(text.c_str(), &our_end);
  ASSERT_TRUE(same_bits(library, ours)) << text << ": " << library << " against " << ours;
  ASSERT_EQ(library_end - text.c_str(), our_end - text.c_str()) << text;
  const float library_float = std::strtof(text.c_str(), &library_end);
  const float our_float = nearest_float(text.c_str(), &our_end);
  ASSERT_TRUE(same_bits(library_float, our_float))
      << text << ": " << library_float << " against " << our_float;
  ASSERT_EQ(library_end - text.c_str(), our_end - text.c_str()) << text;
}

// The exact decimal of a long double (halfway points of doubles and floats
// are long doubles), and the same with its last digit one up or down.
void check_around(long double value) {
  if (!std::isfinite(value)) return;
  char text[160];
  std::snprintf(text, sizeof text, "%.70Le", value);
  check(text);
  std::string up = text, down = text;
  const std::size_t last = up.find('e') - 1;
  for (std::size_t k = last; k > 0 && up[k] != '.'; --k) {
    if (up[k] < '9') {
      ++up[k];
      break;
    }
    up[k] = '0';
  }
  check(up);
  for (std::size_t k = last; k > 0 && down[k] != '.'; --k) {
    if (down[k] > '0') {
      --down[k];
      break;
    }
    down[k] = '9';
  }
  check(down);
}

TEST(NearestBinary, ReadsWhatTheLibraryReads) {
  const char* cases[] = {"0",
                         "-0",
                         "+0",
                         "00.000",
                         "1",
                         "-1",
                         "7.1",
                         ".5",
                         "5.",
                         "-.5e-3",
                         "1e",
                         "1e+",
                         "1e-",
                         "1E+3x",
                         "  \t\n12",
                         ".",
                         "-",
                         "+.",
                         "e5",
                         "",
                         "x",
                         "0x",
                         "1.2.3",
                         "1..2",
                         "inf",
                         "-INF",
                         "infinity",
                         "InFiNiTy!",
                         "infin",
                         "in",
                         "nan",
                         "-nan",
                         "NaN(abc_1)",
                         "nan(",
                         "nan(x y)",
                         "na",
                         "1e99999999999999999999",
                         "1e-99999999999999999999",
                         "0e99999",
                         "4.9e-324",
                         "2.4703282292062327e-324",
                         "2.4703282292062328e-324",
                         "1.7976931348623157e308",
                         "1.7976931348623158e308",
                         "1.7976931348623159e308",
                         "3.4028235e38",
                         "3.40282357e38",
                         "3.4028236e38",
                         "1.4e-45",
                         "7.006e-46",
                         "7.0065e-46",
                         "1.17549435e-38",
                         "2.2250738585072011e-308",
                         "2.2250738585072012e-308",
                         "9007199254740993",
                         "9007199254740992.5",
                         "16777217",
                         "16777216.5",
                         "1e22",
                         "1e23",
                         "123456789012345678901234567890",
                         "0.000000000000000000000000000001234"};
  for (const char* text : cases) check(text);
}

// The text of the value halfway between `a` and its upper neighbour, and
// its own neighbours, where both are finite.
template <typename T>
void check_halfway_above(T a) {
  const T b = std::nextafter(a, std::numeric_limits<T>::infinity());
  if (std::isfinite(a) && std::isfinite(b)) check_around((static_cast<long double>(a) + b) / 2);
}

TEST(NearestBinary, HalfwayBetweenNeighbours) {
  std::mt19937_64 random(23);
  for (int k = 0; k < 20000; ++k) {
    const std::uint64_t bits = random();
    double a;
    std::memcpy(&a, &bits, sizeof a);
    check_halfway_above(a);
    const auto small = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &small, sizeof f);
    check_halfway_above(f);
  }
  // The ends of the ranges: the least subnormals, the least normals, the
  // greatest finite values.
  for (const double a : {0.0, std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::min(), std::numeric_limits<double>::max()})
    for (int step = 0; step < 3; ++step) check_halfway_above(a == 0 ? 0 : a * (1 + step * 1e-16));
  for (const float a : {0.0f, std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::min(), std::numeric_limits<float>::max()})
    check_halfway_above(a);
}

TEST(NearestBinary, RandomDecimals) {
  std::mt19937_64 random(4);
  const char* signs[] = {"", "-", "+"};
  for (int k = 0; k < 200000; ++k) {
    std::string text = signs[random() % 3];
    const int digits = 1 + static_cast<int>(random() % (k % 10 == 0 ? 1000 : 25));
    const int point = static_cast<int>(random() % (digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 != 0) {
      text += random() % 2 ? 'e' : 'E';
      const int range = k % 3 == 0 ? 700 : 60;
      text += std::to_string(static_cast<int>(random() % (2 * range + 1)) - range);
    }
    check(text);
  }
  // What the hosts write and read back: doubles at 1 to 20 digits.
  for (int k = 0; k < 100000; ++k) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", static_cast<int>(random() % 20), value);
    check(text);
  }
}

}  // namespace
}  // namespace host
