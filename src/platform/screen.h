// The stand-in display: 640x480 colour numbers with an 80x30 text grid on
// top. Plain memory; the services draw into it and the hosts show it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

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

// The pixels of a whole screen, kept apart so that copies can share them.
using PixelPlane = std::array<std::uint8_t, screen_width * screen_height>;

// The screen at one moment, by value; the pixels are shared with an earlier
// copy that holds the same (a menu's screen rarely changes).
struct ScreenCopy {
  std::shared_ptr<const PixelPlane> pixels;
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
