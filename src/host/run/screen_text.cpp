/*
 * Turns the platform's shared text grid into one UTF-8 string, row by row.
 */
#include "host/run/screen_text.h"

#include "host/text/utf8.h"
#include "platform/cp437.h"
#include "platform/screen.h"

namespace host {

std::string screen_text() {
  std::string out;
  for (int row = 0; row < platform::text_rows; ++row) {
    int end = platform::text_columns;
    // Character 0 counts as blank like a space; an all-blank row still gives its newline, so row
    // numbers hold.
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
