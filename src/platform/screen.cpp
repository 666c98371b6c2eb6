#include "platform/screen.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/font.h"

namespace platform {

Screen screen;

namespace {

// Each glyph row byte as eight pixels of 0 or 1, leftmost pixel (bit 7) in
// the lowest byte; times the ink it is the row of colour numbers, written at
// once. Text output is most of the program's drawing.
static_assert(std::endian::native == std::endian::little);
constexpr std::array<std::uint64_t, 256> spread_bits = [] {
  std::array<std::uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits)
    for (int x = 0; x < cell_width; ++x)
      if (bits & (0x80 >> x)) table[bits] |= std::uint64_t{1} << (8 * x);
  return table;
}();

}  // namespace

void clear_screen() {
  std::memset(screen.pixels, 0, sizeof screen.pixels);
  std::memset(screen.chars, 0, sizeof screen.chars);
  screen.cursor_column = 0;
  screen.cursor_row = 0;
  ++screen.generation;
}

void set_pixel(int x, int y, int colour) {
  if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
  screen.pixels[y][x] = static_cast<std::uint8_t>(colour & 15);
  ++screen.generation;
}

void put_glyph(int column, int row, std::uint8_t ch, int colour) {
  if (column < 0 || column >= text_columns || row < 0 || row >= text_rows) return;
  const auto ink = static_cast<std::uint64_t>(colour & 15);
  for (int y = 0; y < cell_height; ++y) {
    const std::uint64_t pixels = spread_bits[glyphs[ch][y]] * ink;
    std::memcpy(&screen.pixels[row * cell_height + y][column * cell_width], &pixels, cell_width);
  }
  screen.chars[row][column] = ch;
  ++screen.generation;
}

void scroll_up() {
  constexpr int row_bytes = cell_height * screen_width;
  std::memmove(&screen.pixels[0][0], &screen.pixels[cell_height][0],
               sizeof screen.pixels - row_bytes);
  std::memset(&screen.pixels[screen_height - cell_height][0], 0, row_bytes);
  std::memmove(&screen.chars[0][0], &screen.chars[1][0], sizeof screen.chars - text_columns);
  std::memset(&screen.chars[text_rows - 1][0], 0, text_columns);
  ++screen.generation;
}

ScreenCopy copy_screen(std::span<const std::shared_ptr<const PixelPlane>> earlier) {
  ScreenCopy copy;
  const std::uint8_t* const first = &screen.pixels[0][0];
  for (const auto& pixels : earlier)
    if (std::memcmp(pixels->data(), first, sizeof screen.pixels) == 0) {
      copy.pixels = pixels;
      break;
    }
  if (!copy.pixels) {
    auto pixels = std::make_shared<PixelPlane>();
    std::memcpy(pixels->data(), first, sizeof screen.pixels);
    copy.pixels = std::move(pixels);
  }
  std::memcpy(copy.chars, screen.chars, sizeof screen.chars);
  copy.cursor_column = screen.cursor_column;
  copy.cursor_row = screen.cursor_row;
  copy.cursor_visible = screen.cursor_visible;
  return copy;
}

void restore_screen(const ScreenCopy& copy) {
  std::memcpy(&screen.pixels[0][0], copy.pixels->data(), sizeof screen.pixels);
  std::memcpy(screen.chars, copy.chars, sizeof screen.chars);
  screen.cursor_column = copy.cursor_column;
  screen.cursor_row = copy.cursor_row;
  screen.cursor_visible = copy.cursor_visible;
  ++screen.generation;
}

}  // namespace platform
