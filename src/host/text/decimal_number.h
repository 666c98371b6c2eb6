// Decimal numbers read from outside text (Touchstone files, --at): a sign,
// digits with at most one point, an exponent; nothing else (no "inf", no
// "nan", no hexadecimal, no blanks), and finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

namespace decimal_detail {
inline constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at `p` appended to `digits`, and where it ends.
inline const char* digit_run(const char* p, const char* last, std::uint64_t& digits) {
  while (p != last && is_digit(*p)) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
  return p;
}
}  // namespace decimal_detail

// The number at the start of [first, last) as the strict reader below
// would read it, for the numbers analysers write: a digit first (after a
// minus), at most 19 digits and a power of ten within 10^±22.
// Their digits as an integer are exact in a double, and so is the power,
// so one correctly rounded multiplication or division gives the nearest
// double. nullptr for anything else, which is the strict reader's to
// read or refuse. Always inlined in the native program: called, it left
// each number in memory, and the data line's two kept numbers were read
// back as one word while their two stores were still on the way. The
// page, built for size, keeps one copy.
#if !defined(__EMSCRIPTEN__)
[[gnu::always_inline]]
#endif
inline const char*
read_plain_decimal(const char* first, const char* last, double& value) {
  using decimal_detail::is_digit;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (p == last || !is_digit(*p)) return nullptr;
  const char* const integer = p;
  std::uint64_t digits = 0;
  p = decimal_detail::digit_run(p, last, digits);
  std::ptrdiff_t count = p - integer;
  int exponent = 0;
  if (p != last && *p == '.') {
    const char* const fraction = ++p;
    p = decimal_detail::digit_run(p, last, digits);
    count += p - fraction;
    exponent = static_cast<int>(fraction - p);
  }
  // More digits may have wrapped around.
  if (count > 19) return nullptr;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool below = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    const char* const power_digits = q;
    int power = 0;
    while (q != last && is_digit(*q) && q - power_digits < 4) power = power * 10 + (*q++ - '0');
    // "1e" and "1e+" end before the e; more than four digits: the strict reader's.
    if (q == power_digits || (q != last && is_digit(*q))) return nullptr;
    exponent += below ? -power : power;
    p = q;
  }
  if (digits > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return nullptr;
  const auto whole = static_cast<double>(digits);
  const double magnitude = exponent < 0 ? whole / decimal_detail::powers_of_ten[-exponent]
                                        : whole * decimal_detail::powers_of_ten[exponent];
  value = negative ? -magnitude : magnitude;
  return p;
}

// Any decimal number at the start of [first, last), by from_chars (or
// strtod where the library lacks it): what read_decimal_prefix does beyond
// read_plain_decimal.
const char* read_decimal_prefix_in_full(const char* first, const char* last, double& value);

// The number at the start of [first, last) into `value`, and where it
// ends; nullptr when no decimal number starts there or it is beyond
// double. The caller checks what follows it. Inline: a measurement is
// millions of numbers.
inline const char* read_decimal_prefix(const char* first, const char* last, double& value) {
  if (const char* const end = read_plain_decimal(first, last, value)) return end;
  return read_decimal_prefix_in_full(first, last, value);
}

// The whole of `text` as one decimal number.
std::optional<double> read_decimal(std::string_view text);

}  // namespace host
