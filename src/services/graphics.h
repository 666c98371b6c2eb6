// Drawing at fractional screen positions: h_pos and v_pos are shares of the
// screen width and height, option_reg is the pen (0 draws, else erases).
#pragma once

namespace smith {

void graphics_screen();
void plot_point();
void draw_line();
void graphics_text();  // text_reg at the cell of h_pos, v_pos
void to_pixel();

// Pixel position worked out by to_pixel, and the end of the last dot or line.
struct PixelPosition {
  float x = 0;
  float y = 0;
};
extern PixelPosition pixel;
extern PixelPosition last_point;

}  // namespace smith
