// The one reader of decimal numbers in outside text, for Touchstone files
// and --at: what it takes and what it refuses, in every build.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/files/decimal_number.h"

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

}  // namespace
}  // namespace host
