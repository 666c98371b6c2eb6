#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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

// The pixel work of each operation, on positions already checked.
void draw_pixel(int x, int y, int colour) {
  screen.pixels[y][x] = static_cast<std::uint8_t>(colour & 15);
}

void draw_glyph(int column, int row, std::uint8_t ch, int colour) {
  const auto ink = static_cast<std::uint64_t>(colour & 15);
  for (int y = 0; y < cell_height; ++y) {
    const std::uint64_t pixels = spread_bits[glyphs[ch][y]] * ink;
    std::memcpy(&screen.pixels[row * cell_height + y][column * cell_width], &pixels, cell_width);
  }
}

void draw_scroll() {
  constexpr int row_bytes = cell_height * screen_width;
  std::memmove(&screen.pixels[0][0], &screen.pixels[cell_height][0],
               sizeof screen.pixels - row_bytes);
  std::memset(&screen.pixels[screen_height - cell_height][0], 0, row_bytes);
}

// The deferred pixels: what lies under the log (the pixels as they stand,
// all black after a clear, or a restored copy's), then the operations since.
using Operation = PixelOperation::Kind;
// A screen of text is a few hundred operations; a longer run of them is
// drawn out when the log is full, so that the log stays small.
constexpr std::size_t log_capacity = 16384;
// The log holds each operation as the eight bytes it is, put together in a
// register: built field by field in memory and read back whole, it stalled
// every glyph (15% of the 2000-key session).
using Packed = std::uint64_t;
static_assert(sizeof(PixelOperation) == sizeof(Packed) && offsetof(PixelOperation, ch) == 1 &&
              offsetof(PixelOperation, spare) == 3 && offsetof(PixelOperation, colour) == 2 &&
              offsetof(PixelOperation, x) == 4 && offsetof(PixelOperation, y) == 6);
constexpr Packed pack(Operation kind, unsigned ch, unsigned colour, unsigned x, unsigned y) {
  return Packed{static_cast<std::uint8_t>(kind)} | Packed{ch} << 8 | Packed{colour} << 16 |
         Packed{x} << 32 | Packed{y} << 48;
}
// (std::bit_cast is not in every library the program is built with.)
PixelOperation operation_of(Packed packed) {
  PixelOperation operation;
  std::memcpy(static_cast<void*>(&operation), &packed, sizeof packed);
  return operation;
}
Packed word_of(const PixelOperation& operation) {
  Packed packed = 0;
  std::memcpy(&packed, static_cast<const void*>(&operation), sizeof packed);
  return packed;
}
std::array<Packed, log_capacity> drawn;
std::size_t drawn_count = 0;
bool black_under_log = false;
std::shared_ptr<const PixelPlane> copy_under_log;
PixelDrawing drawing = PixelDrawing::eager;

void draw(const PixelOperation& d) {
  switch (d.kind) {
    case Operation::pixel: draw_pixel(d.x, d.y, d.colour); break;
    case Operation::glyph: draw_glyph(d.x, d.y, d.ch, d.colour); break;
    case Operation::scroll: draw_scroll(); break;
  }
}

// The way of one operation that the log does not take: drawn at once, or
// after the full log is drawn out. Apart, so that the common way (kept in
// the log) stays a few instructions.
[[gnu::noinline]] void draw_or_keep(Packed packed) {
  const auto operation = operation_of(packed);
  if (drawing == PixelDrawing::eager) {
    draw(operation);
    return;
  }
  flush_pixels();
  drawn[drawn_count++] = packed;
}

// Into the log when the pixels are deferred and it has room.
void keep_or_draw(Packed packed) {
  if (drawing == PixelDrawing::deferred && drawn_count < log_capacity) {
    drawn[drawn_count++] = packed;
  } else {
    draw_or_keep(packed);
  }
}

// The plane of the screen's own pixels; shared with one of `earlier` that
// holds the same.
std::shared_ptr<const PixelPlane> plane_of_screen(
    std::span<const std::shared_ptr<const PixelPlane>> earlier) {
  const std::uint8_t* const first = &screen.pixels[0][0];
  for (const auto& pixels : earlier)
    if (pixels && std::memcmp(pixels->data(), first, sizeof screen.pixels) == 0) return pixels;
  auto pixels = std::make_shared<PixelPlane>();
  std::memcpy(pixels->data(), first, sizeof screen.pixels);
  return pixels;
}

}  // namespace

void set_pixel_drawing(PixelDrawing mode) {
  if (mode == PixelDrawing::eager) flush_pixels();
  drawing = mode;
}

PixelDrawing pixel_drawing() { return drawing; }

void flush_pixels() {
  if (black_under_log) {
    std::memset(screen.pixels, 0, sizeof screen.pixels);
  } else if (copy_under_log) {
    std::memcpy(&screen.pixels[0][0], copy_under_log->data(), sizeof screen.pixels);
  }
  black_under_log = false;
  copy_under_log.reset();
  for (std::size_t i = 0; i < drawn_count; ++i) draw(operation_of(drawn[i]));
  drawn_count = 0;
}

void clear_screen() {
  if (drawing == PixelDrawing::deferred) {
    drawn_count = 0;
    black_under_log = true;
    copy_under_log.reset();
  } else {
    std::memset(screen.pixels, 0, sizeof screen.pixels);
  }
  std::memset(screen.chars, 0, sizeof screen.chars);
  screen.cursor_column = 0;
  screen.cursor_row = 0;
  ++screen.generation;
}

void set_pixel(int x, int y, int colour) {
  if (static_cast<unsigned>(x) >= unsigned{screen_width} ||
      static_cast<unsigned>(y) >= unsigned{screen_height})
    return;
  ++screen.generation;
  keep_or_draw(pack(Operation::pixel, 0, static_cast<unsigned>(colour & 15),
                    static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

void put_glyph(int column, int row, std::uint8_t ch, int colour) {
  if (static_cast<unsigned>(column) >= unsigned{text_columns} ||
      static_cast<unsigned>(row) >= unsigned{text_rows})
    return;
  screen.chars[row][column] = ch;
  ++screen.generation;
  keep_or_draw(pack(Operation::glyph, ch, static_cast<unsigned>(colour & 15),
                    static_cast<unsigned>(column), static_cast<unsigned>(row)));
}

void scroll_up() {
  keep_or_draw(pack(Operation::scroll, 0, 0, 0, 0));
  std::memmove(&screen.chars[0][0], &screen.chars[1][0], sizeof screen.chars - text_columns);
  std::memset(&screen.chars[text_rows - 1][0], 0, text_columns);
  ++screen.generation;
}

ScreenCopy copy_screen(std::span<const std::shared_ptr<const PixelPlane>> earlier) {
  ScreenCopy copy;
  // What lies under the log, and the log.
  if (copy_under_log) {
    copy.pixels = copy_under_log;
  } else if (!black_under_log) {
    copy.pixels = plane_of_screen(earlier);
  }
  copy.drawn.resize(drawn_count);
  std::transform(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(drawn_count),
                 copy.drawn.begin(), operation_of);
  std::memcpy(copy.chars, screen.chars, sizeof screen.chars);
  copy.cursor_column = screen.cursor_column;
  copy.cursor_row = screen.cursor_row;
  copy.cursor_visible = screen.cursor_visible;
  return copy;
}

void restore_screen(const ScreenCopy& copy) {
  if (drawing == PixelDrawing::deferred) {
    black_under_log = !copy.pixels;
    copy_under_log = copy.pixels;
    drawn_count = copy.drawn.size();
    std::transform(copy.drawn.begin(), copy.drawn.end(), drawn.begin(), word_of);
  } else {
    if (copy.pixels) {
      std::memcpy(&screen.pixels[0][0], copy.pixels->data(), sizeof screen.pixels);
    } else {
      std::memset(screen.pixels, 0, sizeof screen.pixels);
    }
    for (const PixelOperation& d : copy.drawn) draw(d);
  }
  std::memcpy(screen.chars, copy.chars, sizeof screen.chars);
  screen.cursor_column = copy.cursor_column;
  screen.cursor_row = copy.cursor_row;
  screen.cursor_visible = copy.cursor_visible;
  ++screen.generation;
}

}  // namespace platform
