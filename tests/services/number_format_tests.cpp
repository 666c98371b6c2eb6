// Free form and fixed fields of numbers. Expected texts come from the
// stated rules; the exact values of the floats involved were checked with
// Python's decimal module (Decimal(float32 value)).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "platform/host.h"
#include "platform/screen.h"
#include "services/number_format.h"
#include "state/program_state.h"

namespace {

using smith::state;

struct SingleCase {
  float x;
  const char* text;
};

// The leading blank is the sign position.
constexpr SingleCase single_cases[] = {
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {3.0f, " 3"},
    {-1.5f, "-1.5"},
    {0.5f, " .5"},
    {-0.25f, "-.25"},
    {2.0f / 3.0f, " .6666667"},
    {3.14159f, " 3.14159"},
    {1234567.0f, " 1234567"},
    {1234567.5f, " 1234568"},
    {12345678.0f, " 1.234568E+07"},
    {10000000.0f, " 1E+07"},
    {0.0001f, " .0001"},
    {0.0000001f, " .0000001"},
    {0.00012345f, " 1.2345E-04"},
    {0.00000001f, " 1E-08"},
    // Halves go away from zero on the exact value, not to the even digit.
    {1234566.5f, " 1234567"},
    {-1234566.5f, "-1234567"},
    {1299999.5f, " 1300000"},  // the carry runs through the nines
    // Just below a half: 1.05 is stored as 1.04999995...
    {1.05f, " 1.05"},
    {9.9999995f, " 9.999999"},  // stored as 9.99999904...
    {100.0f, " 100"},
    {9999999.0f, " 9999999"},
    {0.125f, " .125"},
    {-12.34f, "-12.34"},
    {1e20f, " 1E+20"},
    {FLT_MAX, " 3.402823E+38"},
    {1e-40f, " 9.999946E-41"},    // a subnormal, 9.99994610...E-41
    {1.4e-45f, " 1.401298E-45"},  // the smallest, 2^-149 = 1.40129846...E-45
    {std::numeric_limits<float>::infinity(), " Inf"},
    {-std::numeric_limits<float>::infinity(), "-Inf"},
    {std::numeric_limits<float>::quiet_NaN(), " NaN"},
};

TEST(FreeFormat, SinglePrecision) {
  for (const SingleCase& c : single_cases)
    EXPECT_EQ(smith::free_format(c.x), c.text) << "x = " << c.x;
}

struct DoubleCase {
  double x;
  const char* text;
};

constexpr DoubleCase double_cases[] = {
    {0.0, " 0"},
    {3.0, " 3"},
    {-1.5, "-1.5"},
    {2.0 / 3.0, " .6666666666666666"},  // 0.66666666666666662965...
    {1.0 / 3.0 + 1.0, " 1.333333333333333"},
    {2251799813685248.5, " 2251799813685249"},  // exact half, away from zero
    {1e16, " 1D+16"},
    {1234567890123456.0, " 1234567890123456"},
    {12345678901234568.0, " 1.234567890123457D+16"},
    {0.001, " .001"},
    {1e-100, " 1D-100"},
    {-2.5e300, "-2.5D+300"},
    // The extremes, whose exact expansions are the longest.
    {DBL_MAX, " 1.797693134862316D+308"},                  // 1.79769313486231570...
    {4.9406564584124654e-324, " 4.940656458412465D-324"},  // 2^-1074
    {1.5 + 0x1p-52, " 1.5"},  // 1.50000000000000022...: a fraction of 52 bits
    {std::numeric_limits<double>::infinity(), " Inf"},
    {-std::numeric_limits<double>::infinity(), "-Inf"},
    {std::numeric_limits<double>::quiet_NaN(), " NaN"},
};

TEST(FreeFormat, DoublePrecisionUsesSixteenDigitsAndD) {
  for (const DoubleCase& c : double_cases)
    EXPECT_EQ(smith::free_format(c.x), c.text) << "x = " << c.x;
}

struct FixedCase {
  float x;
  float width;
  float decimals;
  const char* text;
};

constexpr float inf = std::numeric_limits<float>::infinity();

constexpr FixedCase fixed_cases[] = {
    // The system's own field: width 7, one decimal.
    {3.14159f, 7, 1, "    3.1"},
    {50.0f, 7, 1, "   50.0"},
    {9.96f, 7, 1, "   10.0"},
    {0.25f, 7, 1, "    0.3"},
    {-12.34f, 7, 1, "  -12.3"},
    {-0.06f, 7, 1, "   -0.1"},
    {-0.04f, 7, 1, "    0.0"},
    {123456.7f, 7, 1, "*******"},
    {12345678.0f, 7, 1, "*******"},  // 1.234568E+07.0 is too long
    {1.05f, 7, 1, "    1.0"},        // stored a little below 1.05
    {12345.6f, 7, 1, "12345.6"},     // exactly the width: no blank
    {-1234.5f, 7, 1, "-1234.5"},
    {-12345.6f, 7, 1, "*******"},  // one character more
    {0.0f, 7, 1, "    0.0"},
    {inf, 7, 1, "*******"},
    {-inf, 7, 1, "*******"},
    {std::numeric_limits<float>::quiet_NaN(), 7, 1, "*******"},
    // No decimals: no point.
    {2.5f, 7, 0, "      3"},
    {3.5f, 7, 0, "      4"},
    {0.5f, 3, 0, "  1"},
    {-0.5f, 3, 0, " -1"},
    {-0.4f, 3, 0, "  0"},
    // Other widths and decimals.
    {2.0f, 6, 2, "  2.00"},
    {0.0005f, 9, 3, "    0.001"},
    {-3.14159f, 10, 4, "   -3.1416"},
    {1.5e10f, 20, 2, "          1.5E+10.00"},
    {3.0f, 0, 1, ""},  // width 0: every number is too long
    {3.0f, 0, 0, ""},
    // Negative width or decimals count as 0.
    {3.0f, -4, 1, ""},
    {2.5f, 7, -2, "      3"},
};

TEST(FormatFixed, RoundsHalfUpAndRightAligns) {
  for (const FixedCase& c : fixed_cases) {
    state.num_reg = c.x;
    state.width_reg = c.width;
    state.option_reg = c.decimals;
    smith::format_fixed();
    EXPECT_EQ(state.text_reg, c.text)
        << "x = " << c.x << ", width " << c.width << ", decimals " << c.decimals;
    // The registers are inputs only.
    EXPECT_EQ(state.width_reg, c.width);
    EXPECT_EQ(state.option_reg, c.decimals);
  }
}

TEST(FormatNumber, DropsOnlyABlankSignPosition) {
  const struct {
    float x;
    const char* text;
  } cases[] = {{0.5f, ".5"},
               {-0.5f, "-.5"},
               {3.0f, "3"},
               {0.0f, "0"},
               {12345678.0f, "1.234568E+07"},
               {-inf, "-Inf"},
               {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
  for (const auto& c : cases) {
    state.num_reg = c.x;
    smith::format_number();
    EXPECT_EQ(state.text_reg, c.text) << "x = " << c.x;
  }
}

std::string row_text(int row) {
  std::string text;
  for (int column = 0; column < platform::text_columns; ++column) {
    const auto ch = platform::screen.chars[row][column];
    text += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(PrintNumber, WritesTheFreeFormAndOneBlank) {
  platform::reset();
  smith::print_number(5.0f);
  EXPECT_EQ(platform::screen.cursor_column, 3);
  EXPECT_EQ(platform::screen.cursor_row, 0);
  EXPECT_EQ(platform::screen.chars[0][0], ' ');
  EXPECT_EQ(platform::screen.chars[0][1], '5');
  EXPECT_EQ(platform::screen.chars[0][2], ' ');
  smith::print_number_line(-1.5f);
  EXPECT_EQ(row_text(0), " 5 -1.5");
  EXPECT_EQ(platform::screen.cursor_column, 0);
  EXPECT_EQ(platform::screen.cursor_row, 1);
}

TEST(PrintNumber, StartsANewRowWhenTheTextDoesNotFit) {
  platform::reset();
  platform::screen.cursor_column = 78;
  smith::print_number(5.0f);  // " 5 " needs three columns, two are left
  EXPECT_EQ(row_text(0), "");
  EXPECT_EQ(row_text(1), " 5");
  EXPECT_EQ(platform::screen.cursor_column, 3);

  platform::reset();
  platform::screen.cursor_column = 77;
  smith::print_number(5.0f);  // fits exactly
  EXPECT_EQ(platform::screen.chars[0][78], '5');
  EXPECT_EQ(platform::screen.cursor_row, 1);
  EXPECT_EQ(platform::screen.cursor_column, 0);
}

}  // namespace
