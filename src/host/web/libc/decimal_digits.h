// The exact decimal digits of a double, and rounded to fewer, ties to
// even: what printf's %e, %f and %g write (print_format).
#pragma once

#include <string>

namespace host {

// A finite value as digits * 10^exponent, the digits without a leading
// zero ("" for zero).
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// The magnitude of `value`, exactly.
DecimalDigits exact_digits(double value);

// The first `keep` digits (none when keep <= 0), the rest rounded into
// them, ties to even; one digit more when the rounding carries over
// ("999" kept 2 is "100" at one exponent up, which the exponent says).
DecimalDigits rounded_digits(const DecimalDigits& exact, int keep);

}  // namespace host
