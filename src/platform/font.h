// 8x16 glyphs for character codes 0..255, made at build time from the
// Terminus console font. Codes 32..126 are ASCII; 128..255 follow code
// page 437, the PC's own character set; 0..31 show the CP437 symbols too.
#pragma once

#include <cstdint>

namespace platform {

// glyphs[c][y]: row y of character c, bit 7 is the leftmost pixel.
extern const std::uint8_t glyphs[256][16];

}  // namespace platform
