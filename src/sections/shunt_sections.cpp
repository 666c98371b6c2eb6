#include "sections/shunt_sections.h"

#include "sections/reactances.h"
#include "services/design_notes.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/point_loop.h"
#include "state/program_state.h"

// Units as in sections/reactances.h; each intermediate is a float, rounded
// when stored, and every expression is worked out in double.

namespace smith {

void shunt_combine(float r, float x, float x_s, float& out_r, float& out_x) {
  const double sum = double(x) + x_s;
  const float denom = static_cast<float>(double(r) * r + sum * sum);
  out_r = static_cast<float>(double(r) * x_s * x_s / denom);
  out_x = static_cast<float>((double(r) * r + double(x) * x + double(x) * x_s) * x_s / denom);
}

void add_shunt_capacitor() {
  print_line("Add shunt capacitor");
  print_text("What is value of C (in pf) ");
  input_number(state.last_c_pf);
  // Works on the admittance: f * c_factor is the capacitor's susceptance in
  // siemens, so neither C = 0 nor f = 0 divides by zero.
  const float c_factor =
      static_cast<float>(2 * double(state.pi_value) * state.last_c_pf * 0.000001);
  for_each_point([c_factor](int i) {
    const double f = state.freq[i];
    const double r = state.load_r[i];
    const double x = state.load_x[i];
    const double left = 1 - f * x * c_factor;
    const double b = r * f * c_factor;
    const float denom = static_cast<float>(left * left + b * b);
    state.new_r[i] = static_cast<float>(r / denom);
    state.new_x[i] = static_cast<float>((x * left - r * r * f * c_factor) / denom);
  });
  tell_section_computed();
}

void add_shunt_inductor() {
  print_line("Add shunt inductor");
  print_text("What is value of L (in uH)");
  input_number(state.last_l_uh);
  for_each_point([](int i) {
    const float x_s = inductor_reactance(state.freq[i]);
    shunt_combine(state.load_r[i], state.load_x[i], x_s, state.new_r[i], state.new_x[i]);
  });
  tell_section_computed();
}

void add_shunt_tuned_series() {
  print_line("Add shunt tuned (series L-C)");
  print_text("What is value of C (in pf) ");
  input_number(state.last_c_pf);
  print_text("What is value of L (in uH) ");
  input_number(state.last_l_uh);
  for_each_point([](int i) {
    const double f = state.freq[i];
    // x_l - x_c in one expression.
    const float x_s = static_cast<float>(f * 2 * state.pi_value * state.last_l_uh -
                                         1000000 / (f * state.last_c_pf * state.pi_value * 2));
    shunt_combine(state.load_r[i], state.load_x[i], x_s, state.new_r[i], state.new_x[i]);
  });
  tell_section_computed();
}

void add_shunt_tuned_parallel() {
  print_line("Add shunt tuned (parallel L-C)");
  // DELIBERATE: this question is the input's prompt, not printed before it,
  // so a refused line asks it again.
  input_number(state.last_c_pf, "What is value of C (in pf) ");
  print_text("What is value of L (in uH) ");
  input_number(state.last_l_uh);
  for_each_point([](int i) {
    const float x_s = parallel_lc_reactance(state.freq[i]);
    shunt_combine(state.load_r[i], state.load_x[i], x_s, state.new_r[i], state.new_x[i]);
  });
  tell_section_computed();
}

void add_shunt_resistor() {
  print_line("Add shunt resistor");
  print_text("What value of R ");
  input_number(state.last_r_ohm);
  for_each_point([](int i) {
    const double r = state.load_r[i];
    const double x = state.load_x[i];
    const double rs = state.last_r_ohm;
    const float denom = static_cast<float>((r + rs) * (r + rs) + x * x);
    state.new_r[i] = static_cast<float>((r * r + r * rs + x * x) * rs / denom);
    state.new_x[i] = static_cast<float>(x * rs * rs / denom);
  });
  tell_section_computed();
}

}  // namespace smith
