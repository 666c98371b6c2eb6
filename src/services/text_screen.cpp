/*
 * Puts text on the screen one character at a time and turns key presses into a text and a code in
 * `state`. Printed text goes through print_text to put_char, and line_end does the wrapping and
 * scrolling for both. The cursor belongs to the platform's screen, while the colour is kept here
 * and stays until the next set_colour.
 */
#include "services/text_screen.h"

#include <cmath>
#include <string>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "state/program_state.h"

namespace smith {
namespace {

using platform::screen;

int colour = 7;

// Arrows and Delete have codes of their own; other extended keys report
// their scan code.
float extended_key_code(int scan) {
  switch (scan) {
    case 75: return 28;   // left
    case 77: return 29;   // right
    case 80: return 30;   // down
    case 72: return 31;   // up
    case 83: return 127;  // delete
    default: return static_cast<float>(scan);
  }
}

}  // namespace

void put_char(unsigned char ch) {
  platform::put_glyph(screen.cursor_column, screen.cursor_row, ch, colour);
  // Wrapping comes right after the last column is filled, so the cursor never rests past the edge.
  if (++screen.cursor_column >= platform::text_columns) line_end();
}

void line_end() {
  screen.cursor_column = 0;
  if (++screen.cursor_row >= platform::text_rows) {
    platform::scroll_up();
    screen.cursor_row = platform::text_rows - 1;
  }
}

int cursor_column() { return screen.cursor_column; }
int cursor_row() { return screen.cursor_row; }

void clear_screen() { platform::clear_screen(); }

void set_cursor() {
  // DELIBERATE: the range is checked before rounding, so 23.4 is ignored
  // although it would round to row 23.
  if (!(state.h_pos <= 79 && state.v_pos <= 23)) return;
  // Whole positions are the rule; a fraction goes to the nearest cell.
  screen.cursor_column = static_cast<int>(std::nearbyint(std::fmax(state.h_pos, 0.0f)));
  // Halves go to the even row, so 22.5 gives row 22; negative positions give row 0.
  screen.cursor_row = static_cast<int>(std::nearbyint(std::fmax(state.v_pos, 0.0f)));
}

void move_cursor(float column, float row) {
  state.h_pos = column;
  state.v_pos = row;
  set_cursor();
}

void set_colour(int c) { colour = c & 15; }
int current_colour() { return colour; }

void show_highlighted() {
  set_colour(7);
  print_line("    " + state.text_reg + "   ");
  set_colour(7);
}

void read_key() {
  const auto key = platform::pop_key();
  if (!key) {
    state.key_text.clear();
    state.key_code = 0;
    return;
  }
  if (key->ch != 0) {
    state.key_text = std::string(1, static_cast<char>(key->ch));
    state.key_code = key->ch;
    // Only the code is folded to upper case: "a" gives 65, but key_text keeps "a".
    if (state.key_code > 96 && state.key_code < 123) state.key_code -= 32;
    return;
  }
  // The leading zero character makes the text two long, which tells scan code 59 from ";", whose
  // key_code is also 59.
  state.key_text = std::string(1, '\0') + static_cast<char>(key->scan);
  state.key_code = extended_key_code(key->scan);
}

namespace {

void wait_key_at(platform::WaitPlace place) {
  do {
    platform::wait_for_key(platform::WaitKind::key, place);
    read_key();
  } while (state.key_text.empty());
}

}  // namespace

void wait_key() { wait_key_at(platform::WaitPlace::other); }

void wait_menu_key(Menu menu) {
  // Indexed by the Menu value, so the order here must match that enum.
  constexpr platform::WaitPlace places[] = {platform::WaitPlace::main_menu,
                                            platform::WaitPlace::section_menu,
                                            platform::WaitPlace::review};
  wait_key_at(places[static_cast<int>(menu)]);
}

void beep() { platform::ring_bell(); }

void printer_text() { platform::send_to_printer(state.text_reg); }
void printer_newline() { platform::send_to_printer({}); }

void end_program() {
  clear_screen();
  line_end();
  // DELIBERATE: the stop notice names where the run stopped.
  print_line("STOP in main menu");
  platform::end_run(platform::exit_ok);
}

// With 5 columns left, a text of 5 stays on the row and one of 6 starts on the next; from column 0
// a longer text wraps in put_char.
void print_text(std::string_view text) {
  const int left = platform::text_columns - screen.cursor_column;
  if (static_cast<int>(text.size()) > left && screen.cursor_column != 0) line_end();
  for (const char ch : text) put_char(static_cast<unsigned char>(ch));
}

void print_line(std::string_view text) {
  print_text(text);
  line_end();
}

}  // namespace smith
