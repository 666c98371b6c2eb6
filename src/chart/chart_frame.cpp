#include "chart/chart_frame.h"

#include <cmath>

#include "chart/chart_points.h"
#include "chart/chart_values.h"
#include "services/design_notes.h"
#include "services/graphics.h"
#include "services/text_screen.h"
#include "state/program_state.h"

namespace smith {

ChartValues chart;

namespace {

void full_turn() {
  chart.start_angle = static_cast<float>(1.5 * state.pi_value);
  chart.end_angle = static_cast<float>(3.5 * state.pi_value);
}

}  // namespace

void trace_circle() {
  // The angle is summed in single precision: that fixes the dot count
  // (234 for a full turn, 59 for a quarter).
  float angle = chart.start_angle;
  while (angle <= chart.end_angle) {
    state.h_pos = static_cast<float>(0.5 + chart.x_offset +
                                     double(state.aspect_factor) * chart.circle_diameter / 2 *
                                         std::sin(double(angle)));
    state.v_pos = static_cast<float>(0.5 + chart.y_offset +
                                     double(chart.circle_diameter) / 2 * std::cos(double(angle)));
    plot_point();
    angle = static_cast<float>(double(angle) + chart.angle_step);
  }
}

// The circle of resistance chart_z0: it touches the chart centre and the
// right end of the axis.
void draw_unit_circle() {
  chart.x_offset = static_cast<float>(double(chart.chart_diameter) / 4 * state.aspect_factor);
  chart.circle_diameter = static_cast<float>(double(chart.chart_diameter) / 2);
  trace_circle();
}

// The pure resistances, from the left end of the outer circle to the right.
void draw_axis() {
  const double width = double(state.aspect_factor) * chart.chart_diameter;
  state.v_pos = static_cast<float>(0.5 + chart.y_offset);
  state.h_pos = static_cast<float>((1 - width) / 2);
  set_colour(8);
  // Moves the line start by drawing in colour 0 from the unit circle's last dot.
  state.option_reg = 1;
  draw_line();
  state.h_pos = static_cast<float>((1 - width) / 2 + width);
  state.v_pos = static_cast<float>(0.5 + chart.y_offset);
  state.option_reg = 0;
  draw_line();
  set_colour(7);
}

// The arcs of reactance -chart_z0 (below the axis) and +chart_z0 (above),
// inside the outer circle.
void draw_reactance_arcs() {
  const double pi = state.pi_value;
  chart.circle_diameter = chart.chart_diameter;
  chart.x_offset = static_cast<float>(double(chart.chart_diameter) / 2 * state.aspect_factor);
  chart.y_offset = static_cast<float>(double(chart.chart_diameter) / 2);
  chart.start_angle = static_cast<float>(3 * pi);
  chart.end_angle = static_cast<float>(3.5 * pi);
  trace_circle();

  chart.circle_diameter = chart.chart_diameter;
  chart.y_offset = static_cast<float>(-double(chart.chart_diameter) / 2);
  chart.start_angle = static_cast<float>(1.5 * pi);
  chart.end_angle = static_cast<float>(2 * pi);
  trace_circle();

  full_turn();
}

void draw_chart() {
  chart.x_offset = 0;
  chart.y_offset = 0;
  chart.circle_diameter = 0.8f;
  chart.chart_diameter = 0.8f;
  full_turn();
  chart.angle_step = static_cast<float>(0.6 * state.pi_value / 70);

  graphics_screen();
  plot_impedances();
  trace_circle();  // the outer circle, blue when exactly one point is marked
  draw_vswr_circle();
  draw_unit_circle();
  draw_axis();
  draw_reactance_arcs();
  beep();
  tell_chart_drawn();
  wait_key();  // any key ends the picture; it is not a menu choice
}

}  // namespace smith
