#include "loads/chart_settings.h"

#include "services/design_notes.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/program_state.h"

namespace smith {

// Read as text so that Return alone (the default 50) differs from a typed 0.
// Any number is taken, 0 and negative ones too.
void enter_chart_z0() {
  clear_screen();
  print_line("Normalised impedance for the chart? ");
  print_text("<Return> is 50 ohm! ");
  input_text(state.chart_z0_text);
  state.chart_z0 = static_cast<float>(text_to_number(state.chart_z0_text));
  if (state.chart_z0_text.empty()) state.chart_z0 = 50;
  tell_normalising_impedance();
}

// Asked again on a cleared screen until the VSWR is at least 1; the caption
// text is the value as formatted, not as typed.
void enter_vswr_circle() {
  do {
    clear_screen();
    print_line("");
    print_line("");
    print_line("What value of VSWR-circle? ");
    print_text("<Return> is 3");
    input_text(state.vswr_text);
    state.vswr_value = static_cast<float>(text_to_number(state.vswr_text));
    if (state.vswr_text.empty()) state.vswr_value = 3;
  } while (state.vswr_value < 1);
  state.num_reg = state.vswr_value;
  format_number();
  state.vswr_text = state.text_reg;
}

}  // namespace smith
