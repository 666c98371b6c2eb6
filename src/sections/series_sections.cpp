#include "sections/series_sections.h"

#include "sections/reactances.h"
#include "services/design_notes.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/point_loop.h"
#include "state/program_state.h"

// Each intermediate is a float, rounded when stored; every expression is
// worked out in double from the stored floats.

namespace smith {

void add_series_capacitor() {
  print_line("Add series capacitor");
  print_text("What is value (in pf) ");
  input_number(state.last_c_pf);
  for_each_point([](int i) {
    const float x_c = capacitor_reactance(state.freq[i]);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) - x_c);
  });
  tell_section_computed();
}

void add_series_inductor() {
  print_line("Add series inductor");
  // DELIBERATE: this question is the input's prompt, not printed before it,
  // so a refused line asks it again.
  input_number(state.last_l_uh, "What is value (in uH)");
  for_each_point([](int i) {
    const float x_l = inductor_reactance(state.freq[i]);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) + x_l);
  });
  tell_section_computed();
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
    const float x_l = inductor_reactance(state.freq[i]);
    const float x_c = capacitor_reactance(state.freq[i]);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(state.load_x[i] + (double(x_l) - x_c));
  });
  tell_section_computed();
}

void add_series_tuned_parallel() {
  print_line("Add series tuned (parallel L-C)");
  print_text("What is value of C (in pf) ");
  input_number(state.last_c_pf);
  print_text("What is value of L (in uH) ");
  input_number(state.last_l_uh);
  for_each_point([](int i) {
    const float x_p = parallel_lc_reactance(state.freq[i]);
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) + x_p);
  });
  tell_section_computed();
}

void add_series_resistor() {
  print_line("Add series resistor ");
  print_text("What value of R ");
  input_number(state.last_r_ohm);
  for_each_point([](int i) {
    state.new_r[i] = static_cast<float>(double(state.load_r[i]) + state.last_r_ohm);
    state.new_x[i] = state.load_x[i];
  });
  tell_section_computed();
}

}  // namespace smith
