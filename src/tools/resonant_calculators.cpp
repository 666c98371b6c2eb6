#include "tools/resonant_calculators.h"

#include "loads/result_table.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/program_state.h"

namespace smith {
namespace {

struct Asked {
  float freq_hz = 0;
  float reactance_ohm = 0;
};

// The present impedances show the reactance to cancel; then the frequency
// and that reactance are asked below the table.
// DELIBERATE: the table echoes to the printer while it is on, so I and J
// print it (and only it).
Asked ask_frequency_and_reactance() {
  show_result_table();
  print_line("");
  print_line("");
  Asked asked;
  print_text("Resonant freq. (MHz): ");
  float freq_mhz = 0;
  input_number(freq_mhz);
  asked.freq_hz = static_cast<float>(double(freq_mhz) * 1000000);
  print_text("Give complex part (ohms): ");
  input_number(asked.reactance_ohm);
  return asked;
}

}  // namespace

// L = X / (2 pi f).
// DELIBERATE: a frequency of 0 has no finite inductor: the infinity or NaN
// that IEEE division gives is shown and kept.
void resonant_inductor() {
  const Asked asked = ask_frequency_and_reactance();
  state.last_l_uh = static_cast<float>(double(asked.reactance_ohm) /
                                       (double(asked.freq_hz) * state.pi_value * 2));  // henry
  state.last_l_uh = static_cast<float>(double(state.last_l_uh) * 1000000);
  print_text("The resonant inductor is: ");
  print_number(state.last_l_uh);
  print_text(" uH");
  wait_key();
}

// C = 1 / (2 pi f X).
// DELIBERATE: a frequency or reactance of 0 has no finite capacitor: the
// infinity or NaN is shown and kept.
void resonant_capacitor() {
  const Asked asked = ask_frequency_and_reactance();
  state.last_c_pf = static_cast<float>(
      1.0 / (double(asked.reactance_ohm) * asked.freq_hz * state.pi_value * 2));  // farad
  // DELIBERATE: scaled by the single-precision 1e12f (999999995904); the
  // exact power of ten would change the last bit of some stored values.
  state.last_c_pf = static_cast<float>(double(state.last_c_pf) * 1e12f);
  print_text("The resonant capacitor is: ");
  print_number(state.last_c_pf);
  print_text(" pF");
  wait_key();
}

}  // namespace smith
