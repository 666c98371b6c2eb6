#include "support/number_format_reference.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "services/number_digits.h"
#include "services/value_input.h"

namespace reference {

using smith::LeadingDigits;

namespace {

// The leading digits as services/number_digits.cpp first found them.
__extension__ typedef unsigned __int128 uint128;

constexpr int uint128_bits = 128;
constexpr int mantissa_bits = 53;  // of a double; a float widens exactly

constexpr int max_power = 38;  // 10^38 is the largest power of ten in 128 bits

constexpr auto powers_of_ten = [] {
  std::array<uint128, max_power + 1> table{};
  uint128 p = 1;
  for (uint128& entry : table) {
    entry = p;
    p *= 10;
  }
  return table;
}();

int bit_length(uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const auto low = static_cast<std::uint64_t>(v);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

// floor(m * 2^e * 10^s), or nullopt when an intermediate needs more than
// 128 bits.
std::optional<uint128> scaled_floor(std::uint64_t m, int e, int s) {
  uint128 v = m;
  if (s >= 0) {
    if (s > max_power) return std::nullopt;
    const uint128 p = powers_of_ten[s];
    if (bit_length(v) + bit_length(p) > uint128_bits) return std::nullopt;
    v *= p;
  }
  if (e >= 0) {
    if (bit_length(v) + e >= uint128_bits) return std::nullopt;
    v <<= e;
  } else {
    v = -e >= uint128_bits ? 0 : v >> -e;  // floor, exactly
  }
  // floor(floor(a) / n) = floor(a / n) for a whole n > 0.
  if (s < 0) v = -s > max_power ? 0 : v / powers_of_ten[-s];
  return v;
}

LeadingDigits exact_leading_digits(double magnitude, int count) {
  // The lowest bit of the value weighs 2^(exponent - 53), so its decimal
  // expansion ends that many places after the point; the integer part adds
  // about 0.30103 digits per binary place. So many digits after the first
  // give the exact value, not the C library's rounding of it.
  int exponent2 = 0;
  std::frexp(magnitude, &exponent2);
  const int fraction_digits = std::max(0, mantissa_bits - exponent2);
  const int integer_digits = exponent2 > 0 ? exponent2 * 30103 / 100000 + 2 : 0;
  const int decimals = std::max(count, fraction_digits + integer_digits);

  std::string text(static_cast<std::size_t>(decimals) + 16, '\0');
  std::snprintf(text.data(), text.size(), "%.*e", decimals, magnitude);  // "d.ddd...e+XX"
  LeadingDigits result;
  result.digits = static_cast<std::uint64_t>(text[0] - '0');
  for (int k = 1; k < count; ++k)
    result.digits = result.digits * 10 + static_cast<std::uint64_t>(text[k + 1] - '0');
  result.exponent = std::atoi(text.c_str() + 3 + decimals);
  return result;
}

std::optional<LeadingDigits> quick_leading_digits(double magnitude, int count) {
  // magnitude = m * 2^e exactly, m a whole number of 53 bits.
  int exponent2 = 0;
  const double fraction = std::frexp(magnitude, &exponent2);
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, mantissa_bits));
  const int e = exponent2 - mantissa_bits;

  const uint128 lowest = powers_of_ten[count - 1];
  const uint128 highest = lowest * 10;
  // A first guess of the decimal exponent, corrected by the digit count.
  int exponent10 = static_cast<int>(std::floor(std::log10(magnitude)));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto digits = scaled_floor(m, e, count - 1 - exponent10);
    if (!digits) return std::nullopt;
    if (*digits < lowest) {
      --exponent10;
    } else if (*digits >= highest) {
      ++exponent10;
    } else {
      return LeadingDigits{static_cast<std::uint64_t>(*digits), exponent10};
    }
  }
  return std::nullopt;
}

LeadingDigits leading_digits(double magnitude, int count) {
  if (const auto quick = quick_leading_digits(magnitude, count)) return *quick;
  return exact_leading_digits(magnitude, count);
}

}  // namespace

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
