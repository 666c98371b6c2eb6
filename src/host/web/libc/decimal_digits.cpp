/*
 * Turns a double into its exact decimal digits and cuts such digits to fewer. exact_digits works
 * in Big integers, so nothing is lost before rounded_digits decides; rounding a result already
 * rounded could make a false tie.
 */
#include "host/web/libc/decimal_digits.h"

#include <cstdint>
#include <cstring>

#include "host/web/libc/big_integer.h"

namespace host {

DecimalDigits exact_digits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t(1) << 52;
  // A subnormal has no implied top bit and shares the least normal exponent, giving -1074.
  // Infinity and NaN would pass as ordinary numbers here, so a caller must sort them out first.
  const int binary = (biased != 0 ? biased : 1) - 1075;  // value = mantissa * 2^binary
  Big whole(static_cast<std::uint32_t>(mantissa >> 32));
  whole.shift_left(32);
  whole.times_add(1, static_cast<std::uint32_t>(mantissa));
  DecimalDigits exact;
  if (binary >= 0) {
    whole.shift_left(binary);
  } else {
    // m * 2^-n = m * 5^n * 10^-n
    int n = -binary;
    for (; n >= 13; n -= 13) whole.times_add(1220703125, 0);  // 5^13
    std::uint32_t five = 1;
    while (n-- > 0) five *= 5;
    whole.times_add(five, 0);
    // 0.5 is 2^52 * 2^-53, so it becomes a 5 and 52 zeros at exponent -53: trailing zeros stay.
    exact.exponent = binary;
  }
  exact.digits = whole.decimal();
  return exact;
}

DecimalDigits rounded_digits(const DecimalDigits& exact, int keep) {
  const int count = static_cast<int>(exact.digits.size());
  if (keep >= count) return exact;
  DecimalDigits kept{keep > 0 ? exact.digits.substr(0, std::size_t(keep)) : std::string(),
                     exact.exponent + (count - (keep > 0 ? keep : 0))};
  if (keep < 0) return kept;
  // Above half, or half exactly and the last digit kept odd: one up.
  const char first = exact.digits[std::size_t(keep)];
  bool up = first > '5';
  if (first == '5') {
    // 2.5 kept to one digit stays 2, 3.5 becomes 4; with no digit kept, an exact half goes to
    // zero.
    up = exact.digits.find_first_not_of('0', std::size_t(keep) + 1) != std::string::npos ||
         (keep > 0 && (kept.digits.back() - '0') % 2 == 1);
  }
  if (!up) return kept;
  std::size_t k = kept.digits.size();
  while (k > 0 && kept.digits[k - 1] == '9') kept.digits[--k] = '0';
  if (k == 0) {
    kept.digits.insert(kept.digits.begin(), '1');
  } else {
    ++kept.digits[k - 1];
  }
  return kept;
}

}  // namespace host
