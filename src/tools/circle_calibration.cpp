#include "tools/circle_calibration.h"

#include <cmath>

#include "loads/result_table.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/program_state.h"

namespace smith {
namespace {

void factor_not_changed() {
  print_line("");
  print_line("Horizontal value 0: factor not changed.");
  any_key_prompt();
}

}  // namespace

// The user measures the plotted outer circle; the ratio of the two diameters
// stretches every horizontal length of later charts.
void calibrate_circle() {
  clear_screen();
  print_line("Possibly you have to adjust the ");
  print_line("parameters for a nice Smith circle");
  print_line("");
  print_text("The correction factor is now: ");
  print_number_line(state.correction_factor);
  print_line("");
  print_line("Measure the vertical and horizontal");
  print_line("diameter in millimeters of your plotted");
  print_line("circle on your screen or printer.");
  print_line("");
  print_text("Give horizontal value (mm)");
  input_text(state.text_reg);
  if (state.text_reg.empty()) return;
  const float horizontal = static_cast<float>(text_to_number(state.text_reg));
  // DELIBERATE: a width of 0 (or a text that is no number) gives no factor,
  // so both factors stay as they are rather than becoming infinite.
  if (horizontal == 0) {
    factor_not_changed();
    return;
  }
  print_text("Give vertical value   (mm)");
  input_text(state.text_reg);
  if (state.text_reg.empty()) return;
  const float vertical = static_cast<float>(text_to_number(state.text_reg));
  const float factor = static_cast<float>(double(vertical) / horizontal);
  // DELIBERATE: answers beyond single precision (1e39, or 1e30 over 1e-30)
  // give an infinite or undefined factor, which would leave every later
  // chart empty or on the screen's edges; it is refused as a width of 0 is,
  // in the same words.
  if (!std::isfinite(factor)) {
    factor_not_changed();
    return;
  }
  state.correction_factor = factor;
  print_text("The factor (CF) is now");
  print_number_line(state.correction_factor);
  print_line("");
  print_line("You can fixed it for your computer-");
  print_line("screen or printer after line 25000.");
  state.aspect_factor =
      static_cast<float>(double(state.v_res) * state.correction_factor / state.h_res);
  any_key_prompt();
}

}  // namespace smith
