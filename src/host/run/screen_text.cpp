#include "host/run/screen_text.h"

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

}  // namespace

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
