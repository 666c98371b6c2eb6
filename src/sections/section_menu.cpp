/*
 * Draws the last L and C values and the lettered choices, waits for a key and runs the section it
 * picks. A key outside A to N draws the whole menu again; a valid one runs a single section and
 * returns, after which match_impedances goes on to the results. The two tables run in parallel, so
 * a choice's line and its function must keep the same position.
 */
#include "sections/section_menu.h"

#include <iterator>

#include "loads/result_table.h"
#include "sections/line_sections.h"
#include "sections/series_sections.h"
#include "sections/shunt_sections.h"
#include "sections/transformer.h"
#include "services/number_format.h"
#include "services/text_screen.h"
#include "state/program_state.h"

namespace smith {
namespace {

// The menu lines, stored in section_names[1..14] at every drawing; the
// result table takes its title from them.
constexpr const char* menu_lines[] = {
    "A. series C",
    "B. series L",
    "C. series tuned (series L-C)",
    "D. series tuned (parallel L-C)",
    "E. series transmission line",
    "F. shunt C",
    "G. shunt L",
    "H. shunt tuned (series L-C)",
    "I. shunt tuned (parallel L-C)",
    "J. shunt transmission line",
    "K. transformer",
    "L. series R",
    "M. shunt R",
    "N. stop adding sections",
};
static_assert(std::size(menu_lines) == 14);

using Operation = void (*)();

// Choice number (key code - 64) to section; entry 0 is unused.
constexpr Operation sections[] = {
    nullptr,
    add_series_capacitor,
    add_series_inductor,
    add_series_tuned_series,
    add_series_tuned_parallel,
    add_series_line,
    add_shunt_capacitor,
    add_shunt_inductor,
    add_shunt_tuned_series,
    add_shunt_tuned_parallel,
    add_shunt_stub,
    add_transformer,
    add_series_resistor,
    add_shunt_resistor,
    stop_adding,
};
// The extra entry is the null at 0, which the range check in section_menu keeps from being called.
static_assert(std::size(sections) == std::size(menu_lines) + 1);

}  // namespace

void match_impedances() {
  section_menu();
  review_results();
}

void section_menu() {
  for (;;) {
    clear_screen();
    print_number(state.last_l_uh);
    print_text(" uH.     ");
    print_number(state.last_c_pf);
    print_line(" pF.");
    print_line("Choose type of matching section");
    print_line("");
    for (int k = 1; k <= 14; ++k) state.section_names[k] = menu_lines[k - 1];
    for (int k = 1; k <= 14; ++k) print_line(state.section_names[k]);
    print_line("");
    // The section's heading continues this line: the screen is not cleared.
    print_text("Choice (A-N) ");
    wait_menu_key(Menu::sections);
    // A is 65 and gives 1, add_series_capacitor; N is 78 and gives 14, stop_adding.
    state.key_code = state.key_code - 64;
    if (state.key_code < 1 || state.key_code > 14) continue;
    // Stored before the call, because the section's design note takes its kind from it.
    state.section_choice = state.key_code;
    sections[slot(state.section_choice)]();
    return;
  }
}

void stop_adding() {}

}  // namespace smith
