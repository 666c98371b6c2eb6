#include "chart/chart_points.h"

#include "chart/chart_frame.h"
#include "chart/chart_values.h"
#include "services/graphics.h"
#include "services/text_screen.h"
#include "state/point_loop.h"
#include "state/program_state.h"

namespace smith {

// The reflection coefficient (Z - Z0) / (Z + Z0) of Z = R + jX, scaled by the
// chart diameter.
// DELIBERATE: R = -Z0, X = 0 divides by zero: the position is then NaN and
// the point is not drawn (no cross, no line to it).
void map_point(int i) {
  const double r = state.new_r[i];
  const double x = state.new_x[i];
  const double z0 = state.chart_z0;
  state.option_reg = 0;
  chart.chart_den[i] = static_cast<float>(1 / ((r + z0) * (r + z0) + x * x));
  chart.chart_v[i] = static_cast<float>(x * chart.chart_den[i] * 2 * z0 * chart.chart_diameter);
  chart.chart_u[i] =
      static_cast<float>((r * r - z0 * z0 + x * x) * chart.chart_den[i] * chart.chart_diameter);
  state.h_pos =
      static_cast<float>(double(chart.chart_u[i]) * state.aspect_factor / 2 + 0.5 + chart.x_offset);
  state.v_pos = static_cast<float>(0.5 - double(chart.chart_v[i]) / 2 + chart.y_offset);
}

void mark_point() {
  const float h = state.h_pos;
  const float v = state.v_pos;
  state.v_pos = static_cast<float>(double(v) + chart.mark_half_size);
  state.option_reg = 0;
  plot_point();
  state.v_pos = static_cast<float>(double(v) - chart.mark_half_size);
  draw_line();
  state.v_pos = v;
  state.h_pos = static_cast<float>(h - double(state.aspect_factor) * chart.mark_half_size);
  plot_point();
  state.h_pos = static_cast<float>(h + double(state.aspect_factor) * chart.mark_half_size);
  draw_line();
}

void plot_impedances() {
  const float count = state.point_count;
  for_each_point([](int i) {
    map_point(i);
    set_colour(i == 1 ? 1 : 7);
    mark_point();
  });
  if (count != 1) join_points();
}

void join_points() {
  for_each_point([](int i) {
    map_point(i);
    // The first move draws in colour 0 from the last cross to point 1.
    state.option_reg = i == 1 ? 1 : 0;
    draw_line();
  });
  state.option_reg = 0;
}

void draw_vswr_circle() {
  const double s = state.vswr_value;
  set_colour(4);
  chart.circle_diameter = static_cast<float>((s - 1) / (s + 1) * chart.chart_diameter);
  chart.x_offset = 0;
  chart.y_offset = 0;
  trace_circle();
  set_colour(7);
  state.v_pos = 0.85f;
  state.h_pos = 0.015f;
  state.text_reg = "SWR-circle " + state.vswr_text;
  graphics_text();
}

}  // namespace smith
