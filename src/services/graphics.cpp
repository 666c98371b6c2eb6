#include "services/graphics.h"

#include <cmath>
#include <cstdlib>

#include "platform/screen.h"
#include "services/text_screen.h"
#include "state/program_state.h"

namespace smith {

PixelPosition pixel;
PixelPosition last_point;

namespace {

// A value beyond either end of 0..resolution goes to the nearer edge. The
// constant 90 only tells the two sides apart; infinities land on an edge,
// NaN passes through (every comparison with it is false).
float edge_rule(float p, float resolution) {
  if (p < 0 || p > resolution) p = p > 90 ? resolution - 1 : 0;
  return std::nearbyint(p);  // halves to the even neighbour
}

bool drawable(const PixelPosition& p) { return !std::isnan(p.x) && !std::isnan(p.y); }

int pen_colour() { return state.option_reg == 0 ? current_colour() : 0; }

// Solid line between two pixels. The edge rule keeps both ends within
// 0..h_res and 0..v_res, so the walk is at most one screen long; pixels
// just past the edge are dropped by set_pixel, which clips the line there.
void line_pixels(int x0, int y0, int x1, int y1, int colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    platform::set_pixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Cell index for a fraction, kept on the grid (and away from int conversion
// of NaN) for fractions no caller passes.
int cell_index(double fraction, int scale, int cells) {
  const double cell = std::floor(fraction * scale);
  if (!(cell >= 0)) return 0;
  if (cell > cells - 1) return cells - 1;
  return static_cast<int>(cell);
}

}  // namespace

void graphics_screen() { clear_screen(); }

void to_pixel() {
  pixel.x = edge_rule(static_cast<float>(double(state.h_pos) * state.h_res), state.h_res);
  pixel.y = edge_rule(static_cast<float>(double(state.v_pos) * state.v_res), state.v_res);
}

void plot_point() {
  to_pixel();
  if (drawable(pixel))
    platform::set_pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y), pen_colour());
  last_point = pixel;
}

void draw_line() {
  to_pixel();
  if (drawable(pixel) && drawable(last_point))
    line_pixels(static_cast<int>(last_point.x), static_cast<int>(last_point.y),
                static_cast<int>(pixel.x), static_cast<int>(pixel.y), pen_colour());
  last_point = pixel;
}

void graphics_text() {
  // Rows count in 25ths of the height although the grid has 30 rows.
  platform::screen.cursor_row = cell_index(double(state.v_pos), 25, platform::text_rows);
  platform::screen.cursor_column = cell_index(double(state.h_pos), 80, platform::text_columns);
  for (const char ch : state.text_reg) put_char(static_cast<unsigned char>(ch));
  line_end();
}

}  // namespace smith
