#include "host/run/screen_text.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace host {
namespace {

void append_utf8(std::string& out, char16_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

bool row_holds(int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (platform::screen.chars[row][column + static_cast<int>(i)] !=
        static_cast<std::uint8_t>(text[i]))
      return false;
  return true;
}

}  // namespace

bool main_menu_shown() {
  constexpr std::string_view question = "Choice (A-K): ";
  return row_holds(0, 9, "-- MENU --") && row_holds(3, 4, "A. Smith-chart impedance.") &&
         row_holds(18, 4, question) && platform::screen.cursor_row == 18 &&
         platform::screen.cursor_column == 4 + static_cast<int>(question.size());
}

std::string screen_text() {
  std::string out;
  for (int row = 0; row < platform::text_rows; ++row) {
    int end = platform::text_columns;
    while (end > 0 && (platform::screen.chars[row][end - 1] == 0 ||
                       platform::screen.chars[row][end - 1] == ' '))
      --end;
    for (int column = 0; column < end; ++column) {
      const std::uint8_t ch = platform::screen.chars[row][column];
      append_utf8(out, ch == 0 ? u' ' : platform::cp437[ch]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace host
