#include "services/number_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace smith {
namespace {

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

}  // namespace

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
  // A first guess of the decimal exponent from the binary one, corrected by
  // the digit count: magnitude lies in [2^(exponent2 - 1), 2^exponent2), so
  // the guess is the exponent or one below it (and cheaper than log10).
  constexpr double log10_of_2 = 0.30102999566398119521;
  int exponent10 = static_cast<int>(std::floor((exponent2 - 1) * log10_of_2));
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

}  // namespace smith
