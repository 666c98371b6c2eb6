#include "sections/line_sections.h"

#include <cmath>
#include <string>

#include "sections/shunt_sections.h"
#include "services/design_notes.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/point_loop.h"
#include "state/program_state.h"

// The line is lossless. Lengths are typed in cm and worked in inches (39.37
// to the metre, 300 m/us for light); pi_value converts between degrees and
// radians both ways, so a zero length rotates by nothing.

namespace smith {

float electrical_length(float f, float line_vf, float len_in) {
  return static_cast<float>(double(f) / (39.37 * line_vf) * 1.2 * len_in);
}

void add_series_line() {
  print_line("Add series transmission line");
  print_line("");
  print_text("What is line impedance (ohms)");
  input_number(state.line_z0);
  print_text("What is the velocity factor ");
  input_number(state.line_vf);
  print_text("What is line length (in cm) ");
  input_number(state.line_len);
  const float len_in = static_cast<float>(double(state.line_len) / 2.54);
  for_each_point([len_in](int i) {
    const double r = state.load_r[i];
    const double x = state.load_x[i];
    const double z0 = state.line_z0;
    const double pi = state.pi_value;
    const float theta_deg = electrical_length(state.freq[i], state.line_vf, len_in);
    // The load's reflection coefficient against the line's own impedance.
    float denom = static_cast<float>((r + z0) * (r + z0) + x * x);
    float gamma_re = static_cast<float>((r * r - z0 * z0 + x * x) / denom);
    float gamma_im = static_cast<float>(x * 2 * z0 / denom);
    const float gamma_mag =
        static_cast<float>(std::sqrt(double(gamma_re) * gamma_re + double(gamma_im) * gamma_im));
    // Turned towards the generator by twice the electrical length; 1E-30
    // keeps the quotient finite at gamma_re = 0. The angle is not reduced.
    // DELIBERATE: the extra 180 degrees go through pi_value too, which turns
    // by (pi - pi_value) / 2 radians more than an exact half turn.
    float gamma_deg = static_cast<float>(
        std::atan(gamma_im / (double(gamma_re) + 1E-30)) * 180 / pi - 2 * double(theta_deg));
    if (gamma_re < 0) gamma_deg = static_cast<float>(double(gamma_deg) - 180);
    gamma_re = static_cast<float>(std::cos(gamma_deg * pi / 180) * gamma_mag);
    gamma_im = static_cast<float>(std::sin(gamma_deg * pi / 180) * gamma_mag);
    // And back to an impedance against the line's impedance.
    const double one_less = 1 - double(gamma_re);
    denom = static_cast<float>(one_less * one_less + double(gamma_im) * gamma_im);
    state.new_r[i] = static_cast<float>(
        (1 - double(gamma_re) * gamma_re - double(gamma_im) * gamma_im) * z0 / denom);
    state.new_x[i] = static_cast<float>(2 * z0 * gamma_im / denom);
  });
  tell_section_computed();
}

void add_shunt_stub() {
  print_line("Add shunt transmission line");
  print_text("What is line impedance (ohms) ");
  input_number(state.line_z0);
  print_text("What is line velocity factor ");
  input_number(state.line_vf);
  print_text("What is the length (in cm) ");
  input_number(state.line_len);
  const float len_in = static_cast<float>(double(state.line_len) / 2.54);
  print_text("Open (O) or shorted (S) stub ");
  // Only "? " is asked again, until the answer is exactly O or S.
  std::string stub_kind;
  do {
    input_text(stub_kind);
  } while (stub_kind != "O" && stub_kind != "S");
  const bool shorted = stub_kind == "S";
  for_each_point([len_in, shorted](int i) {
    const double pi = state.pi_value;
    // The stub multiplies in its own order: length before the 1.2.
    const float theta_deg =
        static_cast<float>(double(state.freq[i]) / (39.37 * state.line_vf) * len_in * 1.2);
    // pi_value lies below pi, so 90 degrees never reaches the tangent's pole.
    const double turn = shorted ? double(theta_deg) : double(theta_deg) + 90;
    const float x_s = static_cast<float>(std::tan(turn * pi / 180) * state.line_z0);
    shunt_combine(state.load_r[i], state.load_x[i], x_s, state.new_r[i], state.new_x[i]);
  });
  tell_stub_computed(shorted);
}

}  // namespace smith
