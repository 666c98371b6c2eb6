// Drawing at fractional screen positions: h_pos and v_pos are shares of the
// screen width and height, option_reg is the pen (0 draws, else erases).
#pragma once

namespace smith {

void graphics_screen();
void plot_point();
void draw_line();
void graphics_text();  // text_reg at the cell of h_pos, v_pos, then a line end
void to_pixel();       // h_pos, v_pos to `pixel`, with the edge rule

// Pixel position worked out by to_pixel, and the end of the last dot or line.
// Both may lie just off the screen (column h_res, row v_res) or be NaN when a
// position could not be computed; such pixels are not drawn.
struct PixelPosition {
  float x = 0;
  float y = 0;
};
extern PixelPosition pixel;
extern PixelPosition last_point;

}  // namespace smith
