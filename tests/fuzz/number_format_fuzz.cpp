// The number formatters over arbitrary bit patterns, widths and decimals.
//
// Checked: only the characters of the number forms appear; the free form
// reads back within half a unit of its last digit; a fixed field keeps its
// width and, unless it is asterisks, reads back within half a unit of its
// last decimal (the integer part within its own seven digits); a negative
// value is written with "-" unless it rounds to zero; and every text is the
// one the first implementation wrote (support/number_format_reference).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "services/number_format.h"
#include "services/value_input.h"
#include "state/program_state.h"
#include "support/number_format_reference.h"

namespace {

bool is_number_char(char c, char exponent_letter) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ' ||
         c == exponent_letter;
}

bool is_non_finite_text(std::string_view text) {
  return text == " Inf" || text == "-Inf" || text == " NaN";
}

template <typename Real>
void check_free_format(Real x, int digits, char exponent_letter) {
  const std::string text = smith::free_format(x);
  FUZZ_CHECK(text == reference::free_form(x, digits, exponent_letter),
             "\"%s\" is not the reference's \"%s\"", text.c_str(),
             reference::free_form(x, digits, exponent_letter).c_str());
  if (!std::isfinite(x)) {
    FUZZ_CHECK(is_non_finite_text(text), "free form of a non-finite value is \"%s\"", text.c_str());
    FUZZ_CHECK(std::isnan(x) || (text[0] == '-') == (x < 0), "sign of \"%s\"", text.c_str());
    return;
  }
  FUZZ_CHECK(!text.empty() && (text[0] == ' ' || text[0] == '-'), "no sign position: \"%s\"",
             text.c_str());
  FUZZ_CHECK((text[0] == '-') == (x < 0), "sign of \"%s\" for %.17g", text.c_str(), double(x));
  for (const char c : text)
    FUZZ_CHECK(is_number_char(c, exponent_letter), "\"%s\" holds '%c'", text.c_str(), c);
  FUZZ_CHECK(text.back() != ' ', "trailing blank in \"%s\"", text.c_str());
  // Sign, digits, point, letter, exponent sign and three exponent digits.
  FUZZ_CHECK(text.size() <= std::size_t(digits) + 7, "\"%s\" is too long", text.c_str());
  const double back = smith::text_to_number(text);
  // Half a unit of the last kept digit, relative to the value, plus the
  // rounding of the reading itself.
  const double tolerance = std::fabs(double(x)) * (0.5 * std::pow(10.0, 1 - digits) + 1e-16);
  FUZZ_CHECK(std::fabs(back - double(x)) <= tolerance || (std::isinf(back) && digits == 16),
             "\"%s\" reads %.17g for %.17g", text.c_str(), back, double(x));
}

void check_format_fixed(float x, float width, float decimals) {
  smith::state.num_reg = x;
  smith::state.width_reg = width;
  smith::state.option_reg = decimals;
  smith::format_fixed();
  const std::string& text = smith::state.text_reg;
  const std::string before = reference::fixed(x, width, decimals);
  FUZZ_CHECK(text == before, "\"%s\" is not the reference's \"%s\"", text.c_str(), before.c_str());
  for (const char c : text)
    FUZZ_CHECK(is_number_char(c, 'E') || c == '*', "\"%s\" holds '%c'", text.c_str(), c);
  // Only whole widths and decimals of 0 or more are ever asked for.
  if (!(width >= 0 && width <= 200 && width == std::floor(width))) return;
  if (!(decimals >= 0 && decimals <= 40 && decimals == std::floor(decimals))) return;
  const int w = static_cast<int>(width);
  const int d = static_cast<int>(decimals);
  FUZZ_CHECK(text.size() == std::size_t(w), "\"%s\" for width %d", text.c_str(), w);
  if (!std::isfinite(x)) {
    FUZZ_CHECK(text == std::string(std::size_t(w), '*'), "\"%s\" for a non-finite value",
               text.c_str());
    return;
  }
  if (text.find('*') != std::string::npos) {
    FUZZ_CHECK(text == std::string(std::size_t(w), '*'), "\"%s\" is partly asterisks",
               text.c_str());
    return;
  }
  if (w == 0) return;
  const std::size_t first = text.find_first_not_of(' ');
  FUZZ_CHECK(first != std::string::npos, "blank field \"%s\"", text.c_str());
  const std::string number = text.substr(first);
  FUZZ_CHECK(number[0] != '.' && number.find("-.") == std::string::npos,
             "no digit before the point in \"%s\"", text.c_str());
  const bool has_point = number.find('.') != std::string::npos;
  const bool has_exponent = number.find('E') != std::string::npos;
  FUZZ_CHECK(d > 0 ? has_point : (has_exponent || !has_point), "\"%s\" with %d decimals",
             text.c_str(), d);
  const double back = smith::text_to_number(number);
  // Rounded half up at d decimals, the integer part in seven digits, the
  // fraction in sixteen.
  const double tolerance = 0.5 * std::pow(10.0, -d) + std::fabs(double(x)) * 5.1e-7 + 1e-15;
  FUZZ_CHECK(std::fabs(back - double(x)) <= tolerance, "\"%s\" reads %.17g for %.9g, %d decimals",
             text.c_str(), back, double(x), d);
  FUZZ_CHECK(x >= 0 || back == 0 || number[0] == '-', "\"%s\" lost the sign of %.9g", text.c_str(),
             double(x));
  FUZZ_CHECK(back == 0 || (back < 0) == (x < 0), "\"%s\" has the wrong sign for %.9g", text.c_str(),
             double(x));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  float x = 0;
  std::memcpy(&x, data, sizeof x);
  check_free_format(x, 7, 'E');

  if (size >= 12) {
    double y = 0;
    std::memcpy(&y, data + 4, sizeof y);
    check_free_format(y, 16, 'D');
  }

  // Width and decimals: small whole numbers from one byte each, or any
  // float from four bytes each when the input is long enough.
  float width = 7;
  float decimals = 1;
  if (size >= 20) {
    std::memcpy(&width, data + 12, sizeof width);
    std::memcpy(&decimals, data + 16, sizeof decimals);
  } else if (size >= 6) {
    width = float(data[4] % 64);
    decimals = float(data[5] % 24);
  }
  check_format_fixed(x, width, decimals);
  return 0;
}
