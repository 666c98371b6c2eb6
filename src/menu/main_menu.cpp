/*
 * Draws the menu, waits for a key and runs the chosen operation through a table indexed by the
 * letter's number. An operation that returns lands back in the loop, which clears and redraws the
 * whole menu, so a toggled printer switch shows at once. The loop itself has no exit.
 */
#include "menu/main_menu.h"

#include <iterator>

#include "chart/chart_frame.h"
#include "loads/chart_settings.h"
#include "loads/load_entry.h"
#include "loads/result_table.h"
#include "sections/section_menu.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "tools/circle_calibration.h"
#include "tools/remarks.h"
#include "tools/resonant_calculators.h"

namespace smith {
namespace {

struct MenuLine {
  int column;
  int row;
  const char* text;
};

// Row 9, the printer line, is drawn apart because it shows the switch.
constexpr MenuLine menu_lines[] = {
    {0, 0, "         -- MENU --    "}, {4, 3, "A. Smith-chart impedance."},
    {4, 4, "B. VSWR-Circle."},         {4, 5, "C. Give frequencies & impedances."},
    {4, 6, "D. Match impedances."},    {4, 7, "E. List result-table."},
    {4, 8, "F. Plot Smith Chart."},    {4, 10, "H. Remarks."},
    {4, 11, "I. Calculate inductor."}, {4, 12, "J. Calculate capacitor."},
    {4, 13, "K. Make nice Circle."},   {4, 14, "L. End."},
};

using Operation = void (*)();

// Choice number (key code - 64) to operation; entry 0 is unused.
constexpr Operation menu_choices[] = {
    nullptr,          enter_chart_z0,    enter_vswr_circle,  enter_loads,
    match_impedances, review_results,    draw_chart,         toggle_printer,
    show_remarks,     resonant_inductor, resonant_capacitor, calibrate_circle,
    end_program,
};
// Entry 0 plus A to L: main_menu lets 1 to 12 through, so a shorter table would be read past its
// end.
static_assert(std::size(menu_choices) == 13);

void draw_printer_line() {
  if (state.printer_on == 0) state.text_reg = "G. Printer OFF.";
  move_cursor(0, 9);
  if (state.printer_on == 1) {
    state.text_reg = "G. PRINTER ON ";
    show_highlighted();
  }
  move_cursor(4, 9);
  print_line(state.text_reg);
}

}  // namespace

void main_menu() {
  for (;;) {
    clear_screen();
    for (const MenuLine& line : menu_lines) {
      state.text_reg = line.text;
      move_cursor(static_cast<float>(line.column), static_cast<float>(line.row));
      print_line(state.text_reg);
    }
    draw_printer_line();
    state.text_reg = "Choice (A-K): ";
    move_cursor(4, 18);
    print_text(state.text_reg);
    wait_menu_key(Menu::main);
    // A (65) becomes 1, G (71) becomes 7, toggle_printer, and L (76) becomes 12; a key outside
    // that range only redraws the menu.
    state.key_code -= 64;
    if (state.key_code < 1 || state.key_code > 12) continue;
    menu_choices[static_cast<int>(state.key_code)]();
  }
}

// Anything but 1 turns to 1, so the switch then holds 0 or 1, the two values draw_printer_line
// tests.
void toggle_printer() { state.printer_on = state.printer_on == 1 ? 0 : 1; }

}  // namespace smith
