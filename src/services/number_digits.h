// The leading decimal digits of a number's exact value, cut off (not
// rounded), from which the number forms do their own rounding.
#pragma once

#include <cstdint>
#include <optional>

namespace smith {

struct LeadingDigits {
  std::uint64_t digits = 0;  // exactly `count` digits, the first not 0
  int exponent = 0;          // decimal exponent of the first digit
};

// For a finite magnitude > 0 and a count of 1 to 18 digits. Works from the
// exact decimal expansion that the C library prints; always succeeds.
LeadingDigits exact_leading_digits(double magnitude, int count);

// The same by 128-bit integer arithmetic, many times faster; nullopt where
// the work does not fit (magnitudes below about 1e-6 or above 2^127).
std::optional<LeadingDigits> quick_leading_digits(double magnitude, int count);

// The quick way where it works, else the exact one.
LeadingDigits leading_digits(double magnitude, int count);

}  // namespace smith
