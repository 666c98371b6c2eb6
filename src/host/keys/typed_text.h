// Text a user types (UTF-8 from the window system or a key script) turned
// into the PC's character codes.
#pragma once

#include <cstdint>

#include "platform/cp437.h"

namespace host {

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
