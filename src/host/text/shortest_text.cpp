#include "host/text/shortest_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace host {
namespace {

// No text of fewer digits than to_chars's shortest reads back, so the
// search below may start there; it is one step or two instead of up to
// nine (a measurement types 45 numbers).
template <typename T>
int fewest_digits([[maybe_unused]] T value) {
#if defined(__cpp_lib_to_chars)
  char text[48];
  const char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  int digits = 0;
  for (const char* p = text; p != end && *p != 'e'; ++p) digits += *p >= '0' && *p <= '9';
  return std::max(digits, 1);
#else
  return 1;
#endif
}

// The fewest significant digits from `digits` on that read back (`most`,
// 9 for a float and 17 for a double, always do), written plain or with an
// exponent, whichever is shorter, as std::to_chars does; it is missing from
// some of the libraries the hosts are built with. One function for floats
// and doubles, which the page needs both of.
std::string shortest(double value, int digits, int most,
                     bool (*reads_back)(const char* text, double value)) {
  char text[48];
  for (;; ++digits) {
    printf_text(text, sizeof text, value, PrintfForm::scientific, digits - 1);
    if (digits == most || reads_back(text, value)) break;
  }
  // text is [-]d[.ddd]e±XX
  std::string_view scientific(text);
  std::string sign;
  if (scientific.front() == '-') {
    sign = "-";
    scientific.remove_prefix(1);
  }
  const std::size_t e = scientific.find('e');
  std::string figures;
  for (const char c : scientific.substr(0, e))
    if (c != '.') figures += c;
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

  std::string with_exponent = figures.substr(0, 1);
  if (figures.size() > 1) with_exponent += "." + figures.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  with_exponent += power;

  const int count = static_cast<int>(figures.size());
  std::string plain;
  if (exponent >= count - 1) {
    plain = figures + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
  } else if (exponent >= 0) {
    plain = figures.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            figures.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + figures;
  }
  return sign + (plain.size() <= with_exponent.size() ? plain : with_exponent);
}

// "inf", "-inf" or "nan", which strtof and strtod read back; empty for a
// finite value.
std::string not_finite(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return {};
}

}  // namespace

std::string shortest_text(float value) {
  if (!std::isfinite(value)) return not_finite(value);
  return shortest(value, fewest_digits(value), 9, [](const char* text, double exact) {
#if defined(__cpp_lib_to_chars)
    // As strtof reads it (both round correctly), without its locale.
    float read = 0;
    std::from_chars(text, text + std::strlen(text), read);
#else
    const float read = std::strtof(text, nullptr);
#endif
    return read == static_cast<float>(exact);
  });
}

std::string shortest_text(double value) {
  std::string text;
  append_shortest_text(text, value);
  return text;
}

void append_shortest_text(std::string& text, double value) {
  if (!std::isfinite(value)) {
    text += not_finite(value);
    return;
  }
#if defined(__cpp_lib_to_chars)
  // The same text, some twenty times faster, written in place.
  constexpr std::size_t most = 32;  // "-1.2345678901234567e-308" and more
  const std::size_t at = text.size();
  text.resize(at + most);
  const auto end = std::to_chars(text.data() + at, text.data() + at + most, value).ptr;
  text.resize(static_cast<std::size_t>(end - text.data()));
#else
  text += shortest(value, fewest_digits(value), 17, [](const char* typed, double exact) {
    return std::strtod(typed, nullptr) == exact;
  });
#endif
}

void printf_text(char* text, std::size_t size, double value, PrintfForm form, int precision) {
  const bool fixed = form == PrintfForm::fixed;
#if defined(__cpp_lib_to_chars)
  const auto chars = fixed ? std::chars_format::fixed : std::chars_format::scientific;
  *std::to_chars(text, text + size - 1, value, chars, precision).ptr = '\0';
#else
  std::snprintf(text, size, fixed ? "%.*f" : "%.*e", precision, value);
#endif
}

}  // namespace host
