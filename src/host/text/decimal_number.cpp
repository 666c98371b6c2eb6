#include "host/text/decimal_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>

namespace host {
namespace {

using decimal_detail::is_digit;

#if !defined(__cpp_lib_to_chars)
// Where the decimal number that starts at `first` ends, or `first`: for a
// library without a floating-point from_chars, which strtod stands in for.
const char* decimal_end(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool digits = false;
  while (p != last && is_digit(*p)) ++p, digits = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && is_digit(*p)) ++p, digits = true;
  }
  if (!digits) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* exponent = p + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent != last && is_digit(*exponent)) {
      p = exponent;
      while (p != last && is_digit(*p)) ++p;
    }
  }
  return p;
}
#endif

}  // namespace

const char* read_decimal_prefix_in_full(const char* first, const char* last, double& value) {
  // from_chars takes no '+', and would take "inf" and "nan": a digit or a
  // point must follow the one sign.
  const bool plus = first != last && *first == '+';
  if (plus) ++first;
  const char* const after_sign = !plus && first != last && *first == '-' ? first + 1 : first;
  if (after_sign == last || !(is_digit(*after_sign) || *after_sign == '.')) return nullptr;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double reads as 0 or a subnormal; too large fails below.
    value = std::strtod(std::string(first, end).c_str(), nullptr);
  } else if (error != std::errc()) {
    return nullptr;
  }
#else
  const char* const end = decimal_end(first, last);
  if (end == first) return nullptr;
  value = std::strtod(std::string(first, end).c_str(), nullptr);
#endif
  if (!std::isfinite(value)) return nullptr;
  return end;
}

std::optional<double> read_decimal(std::string_view text) {
  const char* const last = text.data() + text.size();
  double value = 0;
  if (read_decimal_prefix(text.data(), last, value) != last) return std::nullopt;
  return value;
}

}  // namespace host
