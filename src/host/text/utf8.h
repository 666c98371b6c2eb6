// UTF-8, as the window system, key scripts and the screen log write it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// Appends the UTF-8 form of a code point of the Basic Multilingual Plane.
inline void append_utf8(std::string& out, char16_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace host
