// Text a user types (UTF-8 from the window system or a key script) turned
// into the PC's character codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace host {

// The code point of the UTF-8 sequence at text[i], advancing i past it; or
// nullopt, leaving i alone, when no well-formed sequence starts there.
constexpr std::optional<char32_t> next_utf8(std::string_view text, std::size_t& i) {
  if (i >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t extra = lead < 0x80             ? 0
                            : (lead & 0xE0) == 0xC0 ? 1
                            : (lead & 0xF0) == 0xE0 ? 2
                            : (lead & 0xF8) == 0xF0 ? 3
                                                    : 4;  // not a lead byte
  if (extra == 4 || i + extra >= text.size()) return std::nullopt;
  char32_t code_point = lead & (0x7F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (code_point < least[extra] || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF))
    return std::nullopt;
  i += extra + 1;
  return code_point;
}

// The code page 437 code that types `code_point`, or 0 where none does.
// Below 128 only printable ASCII: the pictures code page 437 shows for the
// control codes are not keys.
constexpr std::uint8_t typed_code(char32_t code_point) {
  if (code_point >= 32 && code_point <= 126) return static_cast<std::uint8_t>(code_point);
  for (int c = 128; c < 256; ++c)
    if (platform::cp437[c] == code_point) return static_cast<std::uint8_t>(c);
  return 0;
}

}  // namespace host
