#include "sections/transformer.h"

#include <string>

#include "services/design_notes.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/point_loop.h"
#include "state/program_state.h"

namespace smith {

// An ideal transformer: the ratio multiplies R and X as it is typed (an
// impedance ratio, not squared), or divides them for step down.
void add_transformer() {
  std::string step_direction;
  do {
    print_line("Add transformer");
    print_text("Step up or down (U or D) ");
    input_text(step_direction);
  } while (step_direction != "U" && step_direction != "D");
  float transform_ratio = 0;
  print_text("WHAT TRANSFORMATION RATIO: ");
  input_number(transform_ratio);
  // A step-down ratio of 0 becomes infinite, as IEEE division gives it.
  if (step_direction == "D") transform_ratio = static_cast<float>(1 / double(transform_ratio));
  for_each_point([transform_ratio](int i) {
    state.new_r[i] = static_cast<float>(double(state.load_r[i]) * transform_ratio);
    state.new_x[i] = static_cast<float>(double(state.load_x[i]) * transform_ratio);
  });
  tell_transformer_computed(transform_ratio);
}

}  // namespace smith
