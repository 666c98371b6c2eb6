/*
 * Checks the table that ties each key's name to its USB HID usage, its browser code and the BIOS
 * keys it types. Rows are looked up by each of the three identifiers and compared with SDL's
 * constants, the DOM names and known BIOS codes. A lookup that finds nothing gives a null pointer,
 * so the tests assert the row before they read it.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/keys/key_table.h"

namespace host {
namespace {

using platform::Key;
// Holds a character code with scan 0, the form expected for keys that type a character.
constexpr Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
// Holds a scan code with character 0, the form expected for keys such as F1 or Alt with a letter.
constexpr Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

// SDL numbers its scancodes after the USB HID keyboard usages, so one column can serve both and an
// SDL scancode can be looked up without a conversion.
TEST(KeyTable, UsageIdsAreSdlScancodes) {
  const struct {
    const char* name;
    SDL_Scancode sdl;
  } cases[] = {
      {"Enter", SDL_SCANCODE_RETURN}, {"Esc", SDL_SCANCODE_ESCAPE},
      {"Tab", SDL_SCANCODE_TAB},      {"Backspace", SDL_SCANCODE_BACKSPACE},
      {"Left", SDL_SCANCODE_LEFT},    {"Right", SDL_SCANCODE_RIGHT},
      {"Up", SDL_SCANCODE_UP},        {"Down", SDL_SCANCODE_DOWN},
      {"Home", SDL_SCANCODE_HOME},    {"End", SDL_SCANCODE_END},
      {"PgUp", SDL_SCANCODE_PAGEUP},  {"PgDn", SDL_SCANCODE_PAGEDOWN},
      {"Ins", SDL_SCANCODE_INSERT},   {"Del", SDL_SCANCODE_DELETE},
      {"F1", SDL_SCANCODE_F1},        {"F2", SDL_SCANCODE_F2},
      {"F3", SDL_SCANCODE_F3},        {"F4", SDL_SCANCODE_F4},
      {"F5", SDL_SCANCODE_F5},        {"F6", SDL_SCANCODE_F6},
      {"F7", SDL_SCANCODE_F7},        {"F8", SDL_SCANCODE_F8},
      {"F9", SDL_SCANCODE_F9},        {"F10", SDL_SCANCODE_F10},
      {"F11", SDL_SCANCODE_F11},      {"F12", SDL_SCANCODE_F12},
      {"A", SDL_SCANCODE_A},          {"M", SDL_SCANCODE_M},
      {"Q", SDL_SCANCODE_Q},          {"Z", SDL_SCANCODE_Z},
  };
  for (const auto& c : cases) {
    const KeyRow* row = key_by_name(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->hid_usage, c.sdl) << c.name;
  }
  // Letters are consecutive in SDL's numbering, so the expected usage is counted from A: for C it
  // is SDL_SCANCODE_A + 2, and the browser code is KeyC.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const KeyRow* row = key_by_name(std::string(1, letter));
    ASSERT_NE(row, nullptr) << letter;
    EXPECT_EQ(row->hid_usage, SDL_SCANCODE_A + (letter - 'A')) << letter;
    EXPECT_EQ(row->dom_code, "Key" + std::string(1, letter));
  }
}

// Looks up in the other direction, from the browser's code to the row, and compares the row's
// name. The two often differ, as with ArrowLeft and Left.
TEST(KeyTable, DomCodes) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {
      {"Enter", "Enter"},    {"Esc", "Escape"},
      {"Tab", "Tab"},        {"Backspace", "Backspace"},
      {"Left", "ArrowLeft"}, {"Right", "ArrowRight"},
      {"Up", "ArrowUp"},     {"Down", "ArrowDown"},
      {"Home", "Home"},      {"End", "End"},
      {"PgUp", "PageUp"},    {"PgDn", "PageDown"},
      {"Ins", "Insert"},     {"Del", "Delete"},
      {"F1", "F1"},          {"F10", "F10"},
      {"F12", "F12"},
  };
  for (const auto& c : cases) {
    const KeyRow* row = key_by_dom_code(c.code);
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(row->name, c.name);
  }
  // Shift has no row of its own: it reaches bios_key as a flag. Callers must therefore expect null
  // for a real key that the table leaves out.
  EXPECT_EQ(key_by_dom_code("ShiftLeft"), nullptr);
  EXPECT_EQ(key_by_hid_usage(SDL_SCANCODE_LSHIFT), nullptr);
}

// A duplicate would make a lookup by that column ambiguous. Inserting into a set reports false in
// second when the value is already there, so the message names the repeated row.
TEST(KeyTable, NamesUsagesAndCodesAreUnique) {
  std::set<std::string_view> names, codes;
  std::set<int> usages;
  for (const KeyRow& row : key_table) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(codes.insert(row.dom_code).second) << row.dom_code;
    EXPECT_TRUE(usages.insert(row.hid_usage).second) << row.name;
  }
}

// The PC keyboard BIOS codes, plain / Shift / Ctrl / Alt.
TEST(KeyTable, BiosCodes) {
  // Modifiers may change the code, the kind of key, or nothing. Shift leaves Home at scan 71 but
  // turns Tab from character 9 into scan 15. Ctrl with a letter gives its place in the alphabet,
  // so L is 12 and Z is 26, while Alt gives a scan code in every row here.
  const struct {
    const char* name;
    Key plain, shift, ctrl, alt;
  } cases[] = {
      {"F1", ext(59), ext(84), ext(94), ext(104)},
      {"F5", ext(63), ext(88), ext(98), ext(108)},
      {"F10", ext(68), ext(93), ext(103), ext(113)},
      {"F11", ext(133), ext(135), ext(137), ext(139)},
      {"F12", ext(134), ext(136), ext(138), ext(140)},
      {"Home", ext(71), ext(71), ext(119), ext(151)},
      {"Up", ext(72), ext(72), ext(141), ext(152)},
      {"PgUp", ext(73), ext(73), ext(132), ext(153)},
      {"Left", ext(75), ext(75), ext(115), ext(155)},
      {"Right", ext(77), ext(77), ext(116), ext(157)},
      {"End", ext(79), ext(79), ext(117), ext(159)},
      {"Down", ext(80), ext(80), ext(145), ext(160)},
      {"PgDn", ext(81), ext(81), ext(118), ext(161)},
      {"Ins", ext(82), ext(82), ext(146), ext(162)},
      {"Del", ext(83), ext(83), ext(147), ext(163)},
      {"Enter", chr(13), chr(13), chr(10), ext(166)},
      {"Esc", chr(27), chr(27), chr(27), ext(1)},
      {"Tab", chr(9), ext(15), ext(148), ext(165)},
      {"Backspace", chr(8), chr(8), chr(127), ext(14)},
      {"A", chr('a'), chr('A'), chr(1), ext(30)},
      {"L", chr('l'), chr('L'), chr(12), ext(38)},
      {"M", chr('m'), chr('M'), chr(13), ext(50)},
      {"P", chr('p'), chr('P'), chr(16), ext(25)},
      {"Q", chr('q'), chr('Q'), chr(17), ext(16)},
      {"Z", chr('z'), chr('Z'), chr(26), ext(44)},
  };
  for (const auto& c : cases) {
    const KeyRow* row = key_by_name(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    // The three flags are Shift, Ctrl and Alt, in that order; these four calls set none or just
    // one of them.
    EXPECT_EQ(bios_key(*row, false, false, false), c.plain) << c.name;
    EXPECT_EQ(bios_key(*row, true, false, false), c.shift) << c.name;
    EXPECT_EQ(bios_key(*row, false, true, false), c.ctrl) << c.name;
    EXPECT_EQ(bios_key(*row, false, false, true), c.alt) << c.name;
    // Alt wins over Ctrl, Ctrl over Shift.
    EXPECT_EQ(bios_key(*row, true, true, true), c.alt) << c.name;
    // Without Alt, Ctrl decides even though Shift is held: for A the result is 1, not the capital
    // letter.
    EXPECT_EQ(bios_key(*row, true, true, false), c.ctrl) << c.name;
  }
}

}  // namespace
}  // namespace host
