/*
 * Walks the text one UTF-8 sequence at a time, copying printable ones whole and escaping the rest
 * byte by byte.
 */
#include "host/text/visible_text.h"

#include <cstdio>

#include "host/text/utf8.h"

namespace host {
namespace {

void escape(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
    out += escaped;
  }
}

}  // namespace

std::string visible_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const auto code_point = next_utf8(text, i);
    if (!code_point) {
      escape(out, text.substr(start, 1));
      // next_utf8 left i alone, so without this step the loop would never end.
      i = start + 1;
      continue;
    }
    const std::string_view one = text.substr(start, i - start);
    // U+0085, stored as C2 85, comes out as \xc2\x85.
    if (*code_point < 0x20 || (*code_point >= 0x7F && *code_point < 0xA0))
      escape(out, one);
    else
      out += one;
  }
  return out;
}

}  // namespace host
