// The stand-in display: 640x480 colour numbers with an 80x30 text grid on
// top. Plain memory; the services draw into it and the hosts show it.
//
// The text grid, the cursor and the generation always follow the drawing
// at once. The pixels may lag (PixelDrawing::deferred): every reader of
// screen.pixels calls flush_pixels() first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int text_columns = screen_width / cell_width;  // 80
inline constexpr int text_rows = screen_height / cell_height;   // 30

struct Screen {
  std::uint8_t pixels[screen_height][screen_width] = {};  // colour 0..15
  // Character last written to each cell by text output; 0 where none (or
  // where a clear or scroll left the cell empty).
  std::uint8_t chars[text_rows][text_columns] = {};
  int cursor_column = 0;
  int cursor_row = 0;
  bool cursor_visible = false;  // shown by the window during line input
  // Bumped on every change, so a host can tell whether to present again.
  std::uint64_t generation = 0;
};

extern Screen screen;

void clear_screen();
void set_pixel(int x, int y, int colour);  // ignores positions off the screen
// Replaces the whole cell: glyph in `colour` on black.
void put_glyph(int column, int row, std::uint8_t ch, int colour);
// Moves text and pixels up by one text row; the bottom row becomes black.
void scroll_up();

// How the pixels follow the drawing. Eager (the default): at once.
// Deferred: the operations since the last clear are kept and drawn when a
// reader asks (flush_pixels), or when they pile up; a run that never reads
// the pixels (headless without pictures, a replay whose screens are
// replaced before anyone sees them) never draws most of them. Either way
// the pixels, once flushed, are the same bit for bit.
enum class PixelDrawing { eager, deferred };
void set_pixel_drawing(PixelDrawing drawing);  // to eager: flushes first
PixelDrawing pixel_drawing();
// Brings screen.pixels up to date with every drawing operation so far.
void flush_pixels();

// The pixels of a whole screen, kept apart so that copies can share them.
using PixelPlane = std::array<std::uint8_t, screen_width * screen_height>;

// One drawing operation whose pixels are deferred, on a checked position.
struct PixelOperation {
  enum class Kind : std::uint8_t { pixel, glyph, scroll };
  Kind kind = Kind::pixel;
  std::uint8_t ch = 0;
  std::uint8_t colour = 0;
  std::uint8_t spare = 0;  // no padding: the eight bytes are one word in the log
  std::uint16_t x = 0;     // the pixel's position, or the glyph's cell
  std::uint16_t y = 0;
};

// The screen at one moment, by value. The pixels are `pixels` (black where
// null) with `drawn` drawn over them: while the pixels are deferred a copy
// keeps the operations since the last clear instead of drawing them. The
// plane is shared with an earlier copy that holds the same (a menu's screen
// rarely changes).
struct ScreenCopy {
  std::shared_ptr<const PixelPlane> pixels;
  std::vector<PixelOperation> drawn;
  std::uint8_t chars[text_rows][text_columns] = {};
  int cursor_column = 0;
  int cursor_row = 0;
  bool cursor_visible = false;
};

// `earlier` holds the pixels of recent copies; one equal to the screen's is
// shared instead of copied.
ScreenCopy copy_screen(std::span<const std::shared_ptr<const PixelPlane>> earlier);
// Everything back as copied; the generation moves on, so a host presents it.
void restore_screen(const ScreenCopy& copy);

}  // namespace platform
