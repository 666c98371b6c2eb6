// Text screen, keyboard and printer services. Arguments and results pass
// through the registers of `state` (h_pos, v_pos, text_reg, key_text,
// key_code); only the console outputs take their text as an argument.
#pragma once

#include <string_view>

namespace smith {

void clear_screen();
void set_cursor();                          // column h_pos, row v_pos; ignored past 79 or 23
void move_cursor(float column, float row);  // sets h_pos and v_pos, then set_cursor
void set_colour(int c);                     // colour of text and drawing from now on
int current_colour();
void show_highlighted();  // four blanks, text_reg, three blanks, line end
void read_key();          // never waits; "" and 0 when no key is waiting
void wait_key();
// The menus whose wait for a choice the platform is told of: a host can copy
// the program at such a wait and start it again there. Nothing shown or
// computed depends on it.
enum class Menu { main, sections, review };
void wait_menu_key(Menu menu);  // wait_key, saying which menu waits
void beep();
void printer_text();  // text_reg as one printer line
void printer_newline();
[[noreturn]] void end_program();

void print_text(std::string_view text);
void print_line(std::string_view text);

// Console primitives shared by the other services.
void put_char(unsigned char ch);  // at the cursor, advancing and scrolling
void line_end();                  // cursor to column 0 of the next row
int cursor_column();
int cursor_row();

}  // namespace smith
