#include "support/number_format_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/number_digits.h"
#include "services/value_input.h"

namespace reference {

// The leading digits are the library's own, checked against the C
// library's exact expansion in number_digits_tests.cpp.
using smith::leading_digits;
using smith::LeadingDigits;

// Free form with `precision` significant digits and `exponent_letter`.
std::string free_form(double x, int precision, char exponent_letter) {
  // DELIBERATE: NaN and the infinities are written as words.
  if (std::isnan(x)) return " NaN";
  const std::string sign = x < 0 ? "-" : " ";
  if (std::isinf(x)) return sign + "Inf";
  if (x == 0) return " 0";

  // One digit beyond the precision, cut off from the exact value.
  const LeadingDigits leading = leading_digits(std::fabs(x), precision + 1);
  std::string digits = std::to_string(leading.digits);  // the first one not 0
  int exponent = leading.exponent;                      // of the first digit

  // Round at `precision` digits: a dropped digit of 5 or more carries, so an
  // exact half goes away from zero.
  const bool round_up = digits[precision] >= '5';
  digits.resize(precision);
  if (round_up) {
    int k = precision - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits = "1" + std::string(precision - 1, '0');
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // |x| = d1...dn times 10 to the power e.
  const int n = static_cast<int>(digits.size());
  const int e = exponent - (n - 1);
  std::string text = sign;
  if (std::abs(e) <= precision && e + n <= precision) {
    if (e >= 0) {
      text += digits + std::string(e, '0');
    } else if (e + n > 0) {
      text += digits.substr(0, e + n) + "." + digits.substr(e + n);
    } else {
      text += "." + std::string(-(e + n), '0') + digits;
    }
    return text;
  }
  text += digits[0];
  if (n > 1) text += "." + digits.substr(1);
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "%c%c%02d", exponent_letter,
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + exponent_text;
}

namespace {

int whole_count(float value) {
  if (!(value > 0)) return 0;
  return static_cast<int>(std::nearbyint(std::fmin(value, 4096.0f)));
}

}  // namespace

std::string fixed(float x, float width, float decimals) {
  const int w = whole_count(width);
  const int d = whole_count(decimals);
  if (!std::isfinite(x)) return std::string(w, '*');
  const double a = std::fabs(double(x)) + 0.5 * std::pow(10.0, -d);
  const float i = static_cast<float>(std::floor(a));  // the integer part is a single
  const double f = a - i + 1;                         // 1 <= f < 2: the fraction of a

  std::string fraction;
  if (d != 0) {
    fraction = "." + std::string(d, '0');
    if (f > 1) {
      // " 1.234..." less the sign position and the 1, written over ".000".
      const std::string digits = free_form(f, 16, 'D').substr(2);
      fraction.replace(0, std::min(digits.size(), fraction.size()), digits, 0,
                       std::min(digits.size(), fraction.size()));
    }
  }

  std::string number = free_form(i, 7, 'E').substr(1) + fraction;
  if (x < 0 && smith::text_to_number(number) > 0) number = "-" + number;

  const int length = static_cast<int>(number.size());
  return length > w ? std::string(w, '*') : std::string(w - length, ' ') + number;
}

}  // namespace reference
