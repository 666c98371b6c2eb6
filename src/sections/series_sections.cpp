#include "sections/series_sections.h"

#include "services/number_format.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/point_loop.h"
#include "state/program_state.h"

// With f in MHz, L in uH and C in pF, f * 2 * pi * L is the inductor's
// reactance and 1000000 / (f * C * pi * 2) the size of the capacitor's, in
// ohm. Each intermediate is a float, rounded when stored; every expression is
// worked out in double from the stored floats.

namespace smith {

void add_series_capacitor() {
  print_line("Add series capacitor");
  print_text("What is value (in pf) ");
  input_number(state.last_c_pf);
  for_each_point([](int i) {
    const float f = state.freq[i];
    const float x_c =
        static_cast<float>(1000000 / (double(f) * state.last_c_pf * state.pi_value * 2));
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) - x_c);
  });
}

void add_series_inductor() {
  print_line("Add series inductor");
  input_number(state.last_l_uh, "What is value (in uH)");
  for_each_point([](int i) {
    const float f = state.freq[i];
    const float x_l = static_cast<float>(double(f) * 2 * state.pi_value * state.last_l_uh);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) + x_l);
  });
}

void add_series_tuned_series() {
  print_line("Add series tuned (series L-C)");
  // The present values stand after the questions; the answer goes below.
  print_text("What is value of C (in pf) ");
  print_number_line(state.last_c_pf);
  input_number(state.last_c_pf);
  print_text("What is value of L (in uh) ");
  print_number_line(state.last_l_uh);
  input_number(state.last_l_uh);
  for_each_point([](int i) {
    const float f = state.freq[i];
    const float x_l = static_cast<float>(double(f) * 2 * state.pi_value * state.last_l_uh);
    const float x_c =
        static_cast<float>(1000000 / (double(f) * state.last_c_pf * state.pi_value * 2));
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(state.load_x[i] + (double(x_l) - x_c));
  });
}

void add_series_tuned_parallel() {
  print_line("Add series tuned (parallel L-C)");
  print_text("What is value of C (in pf) ");
  input_number(state.last_c_pf);
  print_text("What is value of L (in uH) ");
  input_number(state.last_l_uh);
  for_each_point([](int i) {
    const float f = state.freq[i];
    const float x_l = static_cast<float>(double(f) * 2 * state.pi_value * state.last_l_uh);
    const double w = double(f) * 2 * state.pi_value;
    const float lc_factor =
        static_cast<float>(1 - w * w * state.last_l_uh * state.last_c_pf * 0.000001);
    // Infinite at exact resonance, as IEEE division gives it.
    const float x_p = static_cast<float>(double(x_l) / lc_factor);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) + x_p);
  });
}

void add_series_resistor() {
  print_line("Add series resistor ");
  print_text("What value of R ");
  input_number(state.last_r_ohm);
  for_each_point([](int i) {
    state.new_r[i] = static_cast<float>(double(state.load_r[i]) + state.last_r_ohm);
    state.new_x[i] = state.load_x[i];
  });
}

}  // namespace smith
