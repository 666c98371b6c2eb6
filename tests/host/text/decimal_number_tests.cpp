// The one reader of decimal numbers in outside text, for Touchstone files
// and --at: what it takes and what it refuses, in every build.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "host/text/decimal_number.h"

namespace host {
namespace {

TEST(DecimalNumber, TakesPlainDecimals) {
  const struct {
    const char* text;
    double value;
  } good[] = {
      {"7", 7},
      {"7.1", 7.1},
      {"-7.1", -7.1},
      {"+7.1", 7.1},
      {".5", 0.5},
      {"5.", 5},
      {"-.5", -0.5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"2.5e-3", 0.0025},
      {"007", 7},
      {"0", 0},
      {"1e-400", 0},
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const auto& c : good) {
    const auto value = read_decimal(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
}

TEST(DecimalNumber, RefusesAllElse) {
  for (const char* text :
       {"",      "-",      "+",   ".",   "e5",   "1e",  "1e+",      "1.2.3",
        "1,5",   " 7",     "7 ",  "inf", "-inf", "nan", "infinity", "0x10",
        "1e400", "-1e400", "+-1", "--1", "++1",  "1d5", "7MHz",     "\xe2\x88\x9e"}) {
    EXPECT_FALSE(read_decimal(text).has_value()) << '"' << text << '"';
  }
}

TEST(DecimalNumber, APrefixEndsWhereTheNumberDoes) {
  const std::string text = "12.5e1 rest";
  double value = 0;
  EXPECT_EQ(read_decimal_prefix(text.data(), text.data() + text.size(), value), text.data() + 6);
  EXPECT_EQ(value, 125);
  // What follows is the caller's to judge: "1e" is the number 1 and an e.
  const std::string short_exponent = "1e";
  EXPECT_EQ(read_decimal_prefix(short_exponent.data(), short_exponent.data() + 2, value),
            short_exponent.data() + 1);
  EXPECT_EQ(value, 1);
  const std::string word = "inf 1";
  EXPECT_EQ(read_decimal_prefix(word.data(), word.data() + word.size(), value), nullptr);
}

// The plain reader takes the numbers analysers write, and leaves the rest
// to the strict reader (nullptr), never misreading them.
TEST(DecimalNumber, ThePlainReaderTakesWhatAnalysersWrite) {
  for (const char* text :
       {"0", "-0", "7", "30", "1.00029", "0.699999999", "-0.000439822864", "4.39822864e-05", "1E+3",
        "2.5e-3", "5.", "007.50", "1e22", "1e-22", "9007199254740992", "1234567.89012345"}) {
    const std::string_view t = text;
    double value = 0;
    EXPECT_EQ(read_plain_decimal(t.data(), t.data() + t.size(), value), t.data() + t.size()) << t;
  }
  for (const char* text :
       {"", "-", "+7", ".5", "-.5", "inf", "nan", "1e23", "1e-23", "4.2862638e-17", "1e00005",
        "9007199254740993", "12345678901234567890", "0.00000000000000000000001", "1e", "1e+"}) {
    const std::string_view t = text;
    double value = 0;
    EXPECT_EQ(read_plain_decimal(t.data(), t.data() + t.size(), value), nullptr) << t;
  }
}

// What the plain reader reads, the strict reader reads the same, to the bit
// and to the byte it ends at; what it leaves, the strict reader still
// reads. Random texts of signs, digits, points, exponents and what may
// follow them, and random doubles as printf writes them.
TEST(DecimalNumber, ThePlainReaderAgreesWithTheStrictOne) {
  std::mt19937_64 random(20270103);
  const auto pick = [&random](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  const auto digits = [&](int most) {
    std::string text(static_cast<std::size_t>(pick(most + 1)), '0');
    for (char& c : text) c = static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
    return text;
  };
  const char* const signs[] = {"", "", "-", "+", "--"};
  const char* const after[] = {"", "", " ", "\t", "x", ".", "e", "E-", "1", ",", "!", "inf"};
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    if (pick(3) == 0) {
      const double value = std::ldexp(static_cast<double>(random() >> 11), pick(200) - 150) *
                           (pick(2) != 0 ? -1 : 1);
      const char* const formats[] = {"%.*g", "%.*e", "%.*f", "%.*G"};
      char printed[512];
      std::snprintf(printed, sizeof printed, formats[pick(4)], pick(20), value);
      text = printed;
    } else {
      text = signs[pick(5)] + digits(22);
      if (pick(2) != 0) text += "." + digits(22);
      if (pick(3) == 0) text += std::string(pick(2) != 0 ? "e" : "E") + signs[pick(4)] + digits(5);
    }
    text += after[pick(12)];
    const char* const first = text.data();
    const char* const last = first + text.size();
    double plain = 0;
    double strict = 0;
    const char* const plain_end = read_plain_decimal(first, last, plain);
    const char* const strict_end = read_decimal_prefix_in_full(first, last, strict);
    ASSERT_EQ(read_decimal_prefix(first, last, plain), strict_end) << '"' << text << '"';
    if (plain_end == nullptr) continue;
    ASSERT_EQ(plain_end, strict_end) << '"' << text << '"';
    ASSERT_EQ(std::bit_cast<std::uint64_t>(plain), std::bit_cast<std::uint64_t>(strict))
        << '"' << text << '"';
  }
}

}  // namespace
}  // namespace host
