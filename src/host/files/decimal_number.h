// Decimal numbers read from outside text (Touchstone files, --at): a sign,
// digits with at most one point, an exponent; nothing else (no "inf", no
// "nan", no hexadecimal, no blanks), and finite.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <version>

namespace host {

// What read_decimal_prefix does beyond its common case.
const char* read_decimal_prefix_in_full(const char* first, const char* last, double& value);

// The number at the start of [first, last) into `value`, and where it
// ends; nullptr when no decimal number starts there or it is beyond
// double. The caller checks what follows it. Inline: a measurement is
// millions of numbers.
inline const char* read_decimal_prefix(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  // The common case, a digit first or after a minus: from_chars takes
  // exactly a decimal number from there.
  const char* const digit = first != last && *first == '-' ? first + 1 : first;
  if (digit != last && *digit >= '0' && *digit <= '9') {
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc()) return end;
  }
#endif
  return read_decimal_prefix_in_full(first, last, value);
}

// The whole of `text` as one decimal number.
std::optional<double> read_decimal(std::string_view text);

}  // namespace host
