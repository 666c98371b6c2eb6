// Reading a PNG back as the test sees it: size, format, palette, pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngImage {
  bool ok = false;
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = -1;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint8_t> pixels;    // raw rows as stored, width * channels bytes each
};

PngImage read_png(const std::string& path);

}  // namespace testing_support
