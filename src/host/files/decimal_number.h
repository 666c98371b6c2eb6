// Decimal numbers read from outside text (Touchstone files, --at): a sign,
// digits with at most one point, an exponent; nothing else (no "inf", no
// "nan", no hexadecimal, no blanks), and finite.
#pragma once

#include <optional>
#include <string_view>

namespace host {

// The number at the start of [first, last), and where it ends; nothing
// when no decimal number starts there or it is beyond double. The caller
// checks what follows it.
struct DecimalPrefix {
  double value;
  const char* end;
};
std::optional<DecimalPrefix> read_decimal_prefix(const char* first, const char* last);

// The whole of `text` as one decimal number.
std::optional<double> read_decimal(std::string_view text);

}  // namespace host
