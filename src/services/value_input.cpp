#include "services/value_input.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "services/text_screen.h"

namespace smith {
namespace {

using platform::screen;

constexpr std::size_t max_line_length = 255;

constexpr unsigned char key_break = 3;  // Ctrl-C
constexpr unsigned char key_backspace = 8;
constexpr unsigned char key_enter = 13;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct ScannedNumber {
  bool found = false;
  std::size_t end = 0;  // just behind the number's last character
  std::string compact;  // the number without its blanks, exponent letter "e"
};

// The longest prefix of `text` (after leading blanks) that is a number:
// sign, digits with at most one point, then an exponent letter E or D (any
// case) with an optional sign and at least one digit. Blanks anywhere
// inside are skipped.
// DELIBERATE: an exponent letter without digits is not part of the number,
// so "1E" reads as 1 followed by "E".
ScannedNumber scan_number(std::string_view text) {
  ScannedNumber number;
  std::size_t pos = 0;
  const auto skip_blanks = [&] {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
  };

  skip_blanks();
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.compact += text[pos++];
  int digits = 0;
  bool point = false;
  for (;;) {
    skip_blanks();
    if (pos >= text.size()) break;
    const char c = text[pos];
    if (is_digit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.compact += c;
    ++pos;
    if (digits > 0) number.end = pos;
  }
  if (digits == 0) return {};
  number.found = true;

  skip_blanks();
  if (pos >= text.size()) return number;
  const char letter = text[pos];
  if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return number;
  ++pos;
  std::string exponent = "e";
  skip_blanks();
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponent += text[pos++];
  std::size_t exponent_end = 0;
  for (;;) {
    skip_blanks();
    if (pos >= text.size() || !is_digit(text[pos])) break;
    exponent += text[pos++];
    exponent_end = pos;
  }
  if (exponent_end == 0) return number;
  number.compact += exponent;
  number.end = exponent_end;
  return number;
}

bool only_blanks(std::string_view text) {
  for (const char c : text)
    if (!is_blank(c)) return false;
  return true;
}

// Backspace: the character before the cursor goes from the screen too, also
// when the line has wrapped onto the next row.
void erase_last(std::string& line) {
  if (line.empty()) return;
  line.pop_back();
  if (screen.cursor_column > 0) {
    --screen.cursor_column;
  } else if (screen.cursor_row > 0) {
    --screen.cursor_row;
    screen.cursor_column = platform::text_columns - 1;
  } else {
    return;  // the character has scrolled off the top
  }
  platform::put_glyph(screen.cursor_column, screen.cursor_row, ' ', current_colour());
}

void show_cursor(bool visible) {
  screen.cursor_visible = visible;
  ++screen.generation;
}

// Writes the prompt and "? " and reads one line, echoed at the cursor.
// Besides Backspace, Enter and Ctrl-C, control characters and keys without
// a character code (arrows, function keys, Delete) are ignored: the line has
// no editing beyond Backspace.
// DELIBERATE: those keys are ignored, not refused with the bell; Ctrl-C
// breaks only here, in typed input (at a menu it is the key code 3).
std::string read_line(std::string_view prompt) {
  print_text(std::string(prompt) + "? ");
  show_cursor(true);
  std::string line;
  platform::WaitKind kind = platform::WaitKind::line_start;
  for (;;) {
    platform::wait_for_key(kind);
    kind = platform::WaitKind::line_continue;
    const auto key = platform::pop_key();
    if (!key) continue;
    const unsigned char ch = key->ch;
    if (ch == key_enter) break;
    if (ch == key_break) {
      show_cursor(false);
      if (cursor_column() != 0) line_end();
      print_line("*Break*");
      platform::end_run(platform::exit_break);
    }
    if (ch == key_backspace) {
      erase_last(line);
      continue;
    }
    if (ch < 32 || ch == 127) continue;
    if (line.size() >= max_line_length) {
      beep();
      continue;
    }
    line += static_cast<char>(ch);
    put_char(ch);
  }
  show_cursor(false);
  // DELIBERATE: a line that ended exactly at column 79 has wrapped already,
  // so this leaves an empty row, by the plain wrap rule.
  line_end();
  return line;
}

// DELIBERATE: the messages go straight below the typed line, without an
// empty row ("Overflow" too).
void redo_from_start() { print_line("Redo from start"); }

}  // namespace

void input_number(float& field, std::string_view prompt) {
  for (;;) {
    const std::string line = read_line(prompt);
    const ScannedNumber number = scan_number(line);
    if (!number.found) {
      if (only_blanks(line)) {
        field = 0;
        return;
      }
      redo_from_start();
      continue;
    }
    if (!only_blanks(std::string_view(line).substr(number.end))) {
      redo_from_start();
      continue;
    }
    // Rounded once, from the decimal text straight to single precision.
    const float value = std::strtof(number.compact.c_str(), nullptr);
    if (std::isinf(value)) {
      print_line("Overflow");
      redo_from_start();
      continue;
    }
    field = value;
    return;
  }
}

void input_text(std::string& field, std::string_view prompt) {
  for (;;) {
    const std::string line = read_line(prompt);
    std::size_t pos = 0;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    std::string value;
    std::size_t rest = line.size();
    if (pos < line.size() && line[pos] == '"') {
      // DELIBERATE: a quoted text runs to the next quote, or to the end of
      // the line when the quote is not closed.
      const std::size_t close = line.find('"', pos + 1);
      value =
          line.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
      if (close != std::string::npos) rest = close + 1;
    } else {
      const std::size_t comma = line.find(',', pos);
      value = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
      while (!value.empty() && value.back() == ' ') value.pop_back();
      if (comma != std::string::npos) rest = comma;
    }
    if (!only_blanks(std::string_view(line).substr(rest))) {
      redo_from_start();
      continue;
    }
    field = value;
    return;
  }
}

double text_to_number(std::string_view text) {
  const ScannedNumber number = scan_number(text);
  if (!number.found) return 0;
  return std::strtod(number.compact.c_str(), nullptr);
}

}  // namespace smith
