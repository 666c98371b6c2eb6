#include "menu/start_up.h"

#include "menu/calculator_record.h"
#include "menu/main_menu.h"
#include "services/design_notes.h"
#include "services/text_screen.h"
#include "state/program_state.h"

namespace smith {

void start_up() {
  new_run();
  main_menu();
}

void new_run() {
  // The host has already set up the 640x480 screen (or stopped the run
  // with "Illegal function call" when it could not).
  restore_record(CalculatorRecord{});
  set_colour(7);
  state.h_res = 640;
  state.v_res = 480;
  state.h_pos = 79;
  state.v_pos = 23;
  set_defaults();
}

void set_defaults() {
  state.correction_factor = 1;
  state.aspect_factor =
      static_cast<float>(double(state.v_res) * state.correction_factor / state.h_res);
  state.pi_value = 3.14159f;
  state.vswr_value = 3;
  state.num_reg = 3;
  state.text_reg = "3";
  state.vswr_text = state.text_reg;
  state.chart_z0 = 50;
  tell_normalising_impedance();
  state.demo_point_count = 15;
}

}  // namespace smith
