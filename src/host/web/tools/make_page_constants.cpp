// Build-time tool: writes page_constants.js, the numbers the page's
// JavaScript shares with the program (the screen, the palette, the bell,
// the cursor, the key exchange), from the headers that define them.
//
//   make_page_constants OUTPUT.js
#include <cstdio>
#include <fstream>
#include <string>

#include "host/run/bell_and_cursor.h"
#include "host/web/page_constants.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace {

// Pads to six digits, so that 255 becomes 0x0000ff.
std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06x", value);
  return text;
}

// Every entry ends in a comma, the last one too, which JavaScript allows in an object.
std::string entry(const char* name, int value) {
  return std::string("  ") + name + ": " + std::to_string(value) + ",\n";
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program's own name, so 2 means exactly one argument.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_page_constants OUTPUT.js\n");
    return 1;
  }
  namespace page = host::page;
  std::string palette;
  // The separator goes before each colour but the first, which finds the string still empty.
  for (const unsigned rgb : platform::palette) palette += (palette.empty() ? "" : ", ") + hex(rgb);
  // The names in quotes are the properties the page's scripts read, so renaming one here means
  // renaming it there. The palette is frozen separately because Object.freeze does not reach into
  // nested arrays.
  const std::string text =
      "// Made at build time by make_page_constants from the program's headers.\n"
      "const pageConstants = Object.freeze({\n" +
      entry("screenWidth", platform::screen_width) +
      entry("screenHeight", platform::screen_height) + entry("cellWidth", platform::cell_width) +
      entry("cellHeight", platform::cell_height) + entry("cursorHeight", host::cursor_height_px) +
      entry("cursorColour", host::cursor_colour) + "  palette: Object.freeze([" + palette +
      "]),\n" + entry("bellPitchHz", host::bell_pitch_hz) +
      entry("bellLengthMs", host::bell_length_ms) + entry("modifierShift", page::modifier_shift) +
      entry("modifierCtrl", page::modifier_ctrl) + entry("modifierAlt", page::modifier_alt) +
      entry("modifierAltGraph", page::modifier_alt_graph) +
      entry("modifierMeta", page::modifier_meta) + entry("keyTextBytes", page::key_text_bytes) +
      entry("answerTyped", page::answer_typed) + entry("answerScanShift", page::answer_scan_shift) +
      entry("answerFieldMask", page::answer_field_mask) + "});\n";
  // Binary mode keeps the newlines as they are written, on whichever system the build runs.
  std::ofstream out(argv[1], std::ios::binary);
  out << text;
  // Closed before the test, since a failed write may show only when the buffer is flushed. The
  // stream also tests false if the file could not be opened.
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_page_constants: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
