#include "platform/screen.h"

#include <cstring>

#include "platform/font.h"

namespace platform {

Screen screen;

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
  const auto ink = static_cast<std::uint8_t>(colour & 15);
  for (int y = 0; y < cell_height; ++y) {
    const std::uint8_t bits = glyphs[ch][y];
    std::uint8_t* line = &screen.pixels[row * cell_height + y][column * cell_width];
    for (int x = 0; x < cell_width; ++x) line[x] = (bits & (0x80 >> x)) ? ink : 0;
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

}  // namespace platform
