#include "services/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "services/number_digits.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/program_state.h"

namespace smith {
namespace {

// The longest free form: sign, 16 digits, point, up to 16 zeros after it,
// or letter, exponent sign and three exponent digits.
constexpr std::size_t free_form_room = 40;
using FreeForm = std::array<char, free_form_room>;

// Free form with `precision` significant digits and `exponent_letter`,
// written into `out`; returns its length. Written in place rather than
// with strings: tables format thousands of numbers.
std::size_t free_form(double x, int precision, char exponent_letter, FreeForm& out) {
  char* text = out.data();
  const auto put = [&](std::string_view part) {
    std::memcpy(text, part.data(), part.size());
    text += part.size();
  };
  // DELIBERATE: NaN and the infinities are written as words.
  if (std::isnan(x)) {
    put(" NaN");
    return 4;
  }
  *text++ = x < 0 ? '-' : ' ';
  if (std::isinf(x)) {
    put("Inf");
    return 4;
  }
  if (x == 0) {
    out[0] = ' ';
    out[1] = '0';
    return 2;
  }

  // One digit beyond the precision, cut off from the exact value.
  const LeadingDigits leading = leading_digits(std::fabs(x), precision + 1);
  char digits[20];  // the first one not 0
  std::uint64_t rest = leading.digits;
  for (int k = precision; k >= 0; --k, rest /= 10) digits[k] = static_cast<char>('0' + rest % 10);
  int exponent = leading.exponent;  // of the first digit

  // Round at `precision` digits: a dropped digit of 5 or more carries, so an
  // exact half goes away from zero.
  if (digits[precision] >= '5') {
    int k = precision - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits[0] = '1';
      ++exponent;
    }
  }
  int n = precision;
  while (n > 1 && digits[n - 1] == '0') --n;

  // |x| = d1...dn times 10 to the power e.
  const std::string_view kept(digits, static_cast<std::size_t>(n));
  const int e = exponent - (n - 1);
  if (std::abs(e) <= precision && e + n <= precision) {
    if (e >= 0) {
      put(kept);
      text = std::fill_n(text, e, '0');
    } else if (e + n > 0) {
      put(kept.substr(0, static_cast<std::size_t>(e + n)));
      *text++ = '.';
      put(kept.substr(static_cast<std::size_t>(e + n)));
    } else {
      *text++ = '.';
      text = std::fill_n(text, -(e + n), '0');
      put(kept);
    }
    return static_cast<std::size_t>(text - out.data());
  }
  *text++ = digits[0];
  if (n > 1) {
    *text++ = '.';
    put(kept.substr(1));
  }
  *text++ = exponent_letter;
  *text++ = exponent < 0 ? '-' : '+';
  const int power = std::abs(exponent);  // at least two digits
  if (power >= 100) *text++ = static_cast<char>('0' + power / 100);
  *text++ = static_cast<char>('0' + power / 10 % 10);
  *text++ = static_cast<char>('0' + power % 10);
  return static_cast<std::size_t>(text - out.data());
}

std::string free_form_text(double x, int precision, char exponent_letter) {
  FreeForm text;
  return {text.data(), free_form(x, precision, exponent_letter, text)};
}

// Width and decimals are whole numbers 0 or more; the upper bound only
// keeps the conversion to int defined.
// DELIBERATE: negative ones (never asked for) count as 0.
int whole_count(float value) {
  if (!(value > 0)) return 0;
  return static_cast<int>(std::nearbyint(std::fmin(value, 4096.0f)));
}

// 10 to the power -d, as pow gives it; the common counts of decimals are
// worked out once.
double tenth_power(int d) {
  static const std::array<double, 32> first = [] {
    std::array<double, 32> powers{};
    for (std::size_t k = 0; k < powers.size(); ++k) powers[k] = std::pow(10.0, -double(k));
    return powers;
  }();
  return d < static_cast<int>(first.size()) ? first[static_cast<std::size_t>(d)]
                                            : std::pow(10.0, -d);
}

// text_to_number(number) > 0 for the digits of a field, read without
// parsing where the text is plain digits with a point: such a text is above
// zero exactly when it holds a digit other than 0 (one far enough up not to
// vanish to 0 in a double). Any other text is read.
bool above_zero(std::string_view number) {
  const auto plain = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  bool point = false;
  int places = 0;  // after the point, before the first digit other than 0
  for (std::size_t k = 0; k < number.size(); ++k) {
    const char c = number[k];
    if (c == '.' && !point) {
      point = true;
    } else if (c == '0') {
      places += point;
    } else if (c < '1' || c > '9' || places >= 300) {
      return text_to_number(number) > 0;
    } else {
      // A first digit other than 0: plain digits after it cannot take the
      // value below it.
      const std::string_view after = number.substr(k + 1);
      return std::all_of(after.begin(), after.end(), plain) || text_to_number(number) > 0;
    }
  }
  return false;
}

}  // namespace

std::string free_format(float x) { return free_form_text(x, 7, 'E'); }
std::string free_format(double x) { return free_form_text(x, 16, 'D'); }

void print_number(float x) {
  FreeForm text;
  const std::size_t length = free_form(x, 7, 'E', text);
  text[length] = ' ';
  print_text(std::string_view(text.data(), length + 1));
}

void print_number_line(float x) {
  print_number(x);
  line_end();
}

void format_number() {
  FreeForm text;
  const std::size_t length = free_form(state.num_reg, 7, 'E', text);
  // The sign position is dropped unless it holds "-" (NaN has a blank there).
  const std::size_t from = state.num_reg < 0 ? 0 : 1;
  state.text_reg.assign(text.data() + from, length - from);
}

void format_fixed() {
  const float x = state.num_reg;
  const int w = whole_count(state.width_reg);
  const int d = whole_count(state.option_reg);
  if (!std::isfinite(x)) {
    state.text_reg.assign(static_cast<std::size_t>(w), '*');
    return;
  }
  const double a = std::fabs(double(x)) + 0.5 * tenth_power(d);
  const float i = static_cast<float>(std::floor(a));  // the integer part is a single
  const double f = a - i + 1;                         // 1 <= f < 2: the fraction of a

  // The integer part less its sign position, then the point and d decimals:
  // " 1.234..." of f less the sign position and the 1, written over ".000".
  FreeForm integer_part;
  const std::size_t integer_length = free_form(i, 7, 'E', integer_part) - 1;
  const std::size_t fraction_length = d != 0 ? static_cast<std::size_t>(d) + 1 : 0;
  std::string number(integer_length + fraction_length, '0');
  std::memcpy(number.data(), integer_part.data() + 1, integer_length);
  if (d != 0) {
    char* const fraction = number.data() + integer_length;
    fraction[0] = '.';
    if (f > 1) {
      FreeForm digits;
      const std::size_t length = free_form(f, 16, 'D', digits);
      if (length > 2)
        std::memcpy(fraction, digits.data() + 2, std::min(length - 2, fraction_length));
    }
  }
  const bool minus = x < 0 && above_zero(number);

  const std::size_t length = number.size() + minus;
  std::string& text = state.text_reg;
  if (length > static_cast<std::size_t>(w)) {
    text.assign(static_cast<std::size_t>(w), '*');
    return;
  }
  text.assign(static_cast<std::size_t>(w) - length, ' ');
  if (minus) text += '-';
  text += number;
}

}  // namespace smith
