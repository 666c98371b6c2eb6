// The honest base of reading a measurement: every number of every line
// that is not a comment or the option line read by from_chars, nothing
// kept but their sum and count. What --load does beyond this is its own.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <system_error>

namespace bench {

struct NumberSum {
  double sum = 0;
  std::size_t numbers = 0;
};

// Nothing where a word is not a number.
inline std::optional<NumberSum> from_chars_sum(const char* p, const char* const end) {
  NumberSum total;
  while (p != end) {
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++p;
    } else if (c == '!' || c == '#') {
      while (p != end && *p != '\n') ++p;
    } else {
      double value = 0;
      const auto [next, error] = std::from_chars(p, end, value);
      if (error != std::errc()) return std::nullopt;
      total.sum += value;
      ++total.numbers;
      p = next;
    }
  }
  return total;
}

}  // namespace bench
