#include "loads/result_table.h"

#include <cmath>
#include <string>

#include "services/design_notes.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "state/point_loop.h"
#include "state/program_state.h"

namespace smith {
namespace {

constexpr const char* header_line = "Fr. MHz      R     jX    SWR";
constexpr const char* rule_line = "=======   ====   ====    ===";
// Marks the end of a table on paper; the screen never shows it.
constexpr const char* paper_end_line = "-----------------------------";

// text_reg to the printer, double spaced, while the echo is on.
void echo() {
  if (state.printer_on != 1) return;
  printer_text();
  printer_newline();
}

// The value right-aligned in seven characters with one decimal.
std::string field(float value) {
  state.num_reg = value;
  state.width_reg = 7;
  state.option_reg = 1;
  format_fixed();
  return state.text_reg;
}

}  // namespace

void show_result_table() {
  clear_screen();
  move_cursor(0, 0);
  state.text_reg = state.section_names[slot(state.section_choice)];
  print_text(state.text_reg);
  echo();

  move_cursor(0, 1);
  std::string component = "L=" + field(state.last_l_uh) + " uH";
  component += " C=" + field(state.last_c_pf) + " pF";
  component += " R=" + field(state.last_r_ohm) + " ohm";
  state.text_reg = component;
  print_line(state.text_reg);
  echo();

  move_cursor(0, 2);
  state.text_reg = header_line;
  print_line(state.text_reg);
  echo();
  state.text_reg = rule_line;
  print_line(state.text_reg);
  echo();

  move_cursor(0, 4);
  for_each_point([](int i) {
    std::string row = field(state.freq[i]);
    row += field(state.new_r[i]);
    row += field(state.new_x[i]);
    row += field(point_swr(i));
    state.text_reg = row;
    print_line(state.text_reg);
    echo();
  });

  state.text_reg = paper_end_line;
  echo();
}

// SWR of the candidate impedance against chart_z0, cut to one decimal. Each
// named step is held in single precision, as the table has always shown it:
// R 65 against 50 is exactly 1.3, but its single s lies just below and shows
// 1.2. A point with no finite SWR (R * chart_z0 = 0, or R = -chart_z0 with no
// reactance) gives infinity or NaN.
// DELIBERATE: the field then shows asterisks.
float point_swr(int i) {
  const double r = state.new_r[i];
  const double x = state.new_x[i];
  const double z = state.chart_z0;
  const float a = static_cast<float>((r - z) * (r - z) + x * x);
  const float b = static_cast<float>((r + z) * (r + z) + x * x);
  const float g = static_cast<float>(std::sqrt(double(a) / b));  // |reflection coefficient|
  const float s = static_cast<float>((1.0 + g) / (1.0 - g));
  return static_cast<float>(std::floor(double(s) * 10) / 10);
}

void review_results() {
  show_result_table();
  for (;;) {
    move_cursor(0, 21);
    print_line("A. Proceed results.");
    move_cursor(0, 22);
    print_line("B. Discard results.");
    move_cursor(3, 23);
    print_text("Choice (A-B) ");
    wait_menu_key(Menu::review);
    const float choice = state.key_code - 64;
    if (choice == 1) {
      accept_results();
      return;
    }
    if (choice == 2) {
      discard_results();
      return;
    }
  }
}

void accept_results() {
  for_each_point([](int i) {
    state.load_r[i] = state.new_r[i];
    state.load_x[i] = state.new_x[i];
  });
  tell_results_kept();
}

void discard_results() {
  for_each_point([](int i) {
    state.new_r[i] = state.load_r[i];
    state.new_x[i] = state.load_x[i];
  });
  tell_results_dropped();
}

void any_key_prompt() {
  state.text_reg = "< any key to continue>";
  move_cursor(7, 23);
  print_text(state.text_reg);
  wait_key();
}

}  // namespace smith
