// The keys a host must translate itself: those without a character of their
// own, and the letter keys (for Ctrl and Alt). One row per physical key with
// its name in the key notation, its USB HID usage id (the number SDL uses as
// SDL_Scancode), its DOM KeyboardEvent.code, and what the PC keyboard BIOS
// reports for it plain, with Shift, with Ctrl and with Alt.
//
// Plain memory and no SDL: the window host, the browser host and the key
// notation all read this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/keyboard.h"

namespace host {

struct KeyRow {
  std::string_view name;      // key notation: {Name}; letters are "A".."Z"
  std::uint16_t hid_usage;    // USB HID keyboard usage id == SDL_Scancode
  std::string_view dom_code;  // KeyboardEvent.code
  platform::Key plain;
  platform::Key shift;
  platform::Key ctrl;
  platform::Key alt;
};

namespace key_codes {
constexpr platform::Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr platform::Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }
}  // namespace key_codes

// The BIOS codes are those of the enhanced (101-key) keyboard: an extended
// key is character 0 and the scan code; Ctrl+letter is the control character
// 1-26; Alt+letter is character 0 and the letter key's scan code.
inline constexpr KeyRow key_table[] = {
    // clang-format off
    //  name         hid  DOM code       plain       Shift       Ctrl        Alt
    {"Enter",      40, "Enter",      key_codes::chr(13), key_codes::chr(13), key_codes::chr(10),  key_codes::ext(166)},
    {"Esc",        41, "Escape",     key_codes::chr(27), key_codes::chr(27), key_codes::chr(27),  key_codes::ext(1)},
    {"Tab",        43, "Tab",        key_codes::chr(9),  key_codes::ext(15), key_codes::ext(148), key_codes::ext(165)},
    {"Backspace",  42, "Backspace",  key_codes::chr(8),  key_codes::chr(8),  key_codes::chr(127), key_codes::ext(14)},
    {"Left",       80, "ArrowLeft",  key_codes::ext(75), key_codes::ext(75), key_codes::ext(115), key_codes::ext(155)},
    {"Right",      79, "ArrowRight", key_codes::ext(77), key_codes::ext(77), key_codes::ext(116), key_codes::ext(157)},
    {"Up",         82, "ArrowUp",    key_codes::ext(72), key_codes::ext(72), key_codes::ext(141), key_codes::ext(152)},
    {"Down",       81, "ArrowDown",  key_codes::ext(80), key_codes::ext(80), key_codes::ext(145), key_codes::ext(160)},
    {"Home",       74, "Home",       key_codes::ext(71), key_codes::ext(71), key_codes::ext(119), key_codes::ext(151)},
    {"End",        77, "End",        key_codes::ext(79), key_codes::ext(79), key_codes::ext(117), key_codes::ext(159)},
    {"PgUp",       75, "PageUp",     key_codes::ext(73), key_codes::ext(73), key_codes::ext(132), key_codes::ext(153)},
    {"PgDn",       78, "PageDown",   key_codes::ext(81), key_codes::ext(81), key_codes::ext(118), key_codes::ext(161)},
    {"Ins",        73, "Insert",     key_codes::ext(82), key_codes::ext(82), key_codes::ext(146), key_codes::ext(162)},
    {"Del",        76, "Delete",     key_codes::ext(83), key_codes::ext(83), key_codes::ext(147), key_codes::ext(163)},
    {"F1",         58, "F1",         key_codes::ext(59), key_codes::ext(84), key_codes::ext(94),  key_codes::ext(104)},
    {"F2",         59, "F2",         key_codes::ext(60), key_codes::ext(85), key_codes::ext(95),  key_codes::ext(105)},
    {"F3",         60, "F3",         key_codes::ext(61), key_codes::ext(86), key_codes::ext(96),  key_codes::ext(106)},
    {"F4",         61, "F4",         key_codes::ext(62), key_codes::ext(87), key_codes::ext(97),  key_codes::ext(107)},
    {"F5",         62, "F5",         key_codes::ext(63), key_codes::ext(88), key_codes::ext(98),  key_codes::ext(108)},
    {"F6",         63, "F6",         key_codes::ext(64), key_codes::ext(89), key_codes::ext(99),  key_codes::ext(109)},
    {"F7",         64, "F7",         key_codes::ext(65), key_codes::ext(90), key_codes::ext(100), key_codes::ext(110)},
    {"F8",         65, "F8",         key_codes::ext(66), key_codes::ext(91), key_codes::ext(101), key_codes::ext(111)},
    {"F9",         66, "F9",         key_codes::ext(67), key_codes::ext(92), key_codes::ext(102), key_codes::ext(112)},
    {"F10",        67, "F10",        key_codes::ext(68), key_codes::ext(93), key_codes::ext(103), key_codes::ext(113)},
    {"F11",        68, "F11",        key_codes::ext(133), key_codes::ext(135), key_codes::ext(137), key_codes::ext(139)},
    {"F12",        69, "F12",        key_codes::ext(134), key_codes::ext(136), key_codes::ext(138), key_codes::ext(140)},
    // Letters: the characters of the US layout; a host takes a letter's
    // plain and Shift character from the user's layout where it can.
    {"A",  4, "KeyA", key_codes::chr('a'), key_codes::chr('A'), key_codes::chr(1),  key_codes::ext(30)},
    {"B",  5, "KeyB", key_codes::chr('b'), key_codes::chr('B'), key_codes::chr(2),  key_codes::ext(48)},
    {"C",  6, "KeyC", key_codes::chr('c'), key_codes::chr('C'), key_codes::chr(3),  key_codes::ext(46)},
    {"D",  7, "KeyD", key_codes::chr('d'), key_codes::chr('D'), key_codes::chr(4),  key_codes::ext(32)},
    {"E",  8, "KeyE", key_codes::chr('e'), key_codes::chr('E'), key_codes::chr(5),  key_codes::ext(18)},
    {"F",  9, "KeyF", key_codes::chr('f'), key_codes::chr('F'), key_codes::chr(6),  key_codes::ext(33)},
    {"G", 10, "KeyG", key_codes::chr('g'), key_codes::chr('G'), key_codes::chr(7),  key_codes::ext(34)},
    {"H", 11, "KeyH", key_codes::chr('h'), key_codes::chr('H'), key_codes::chr(8),  key_codes::ext(35)},
    {"I", 12, "KeyI", key_codes::chr('i'), key_codes::chr('I'), key_codes::chr(9),  key_codes::ext(23)},
    {"J", 13, "KeyJ", key_codes::chr('j'), key_codes::chr('J'), key_codes::chr(10), key_codes::ext(36)},
    {"K", 14, "KeyK", key_codes::chr('k'), key_codes::chr('K'), key_codes::chr(11), key_codes::ext(37)},
    {"L", 15, "KeyL", key_codes::chr('l'), key_codes::chr('L'), key_codes::chr(12), key_codes::ext(38)},
    {"M", 16, "KeyM", key_codes::chr('m'), key_codes::chr('M'), key_codes::chr(13), key_codes::ext(50)},
    {"N", 17, "KeyN", key_codes::chr('n'), key_codes::chr('N'), key_codes::chr(14), key_codes::ext(49)},
    {"O", 18, "KeyO", key_codes::chr('o'), key_codes::chr('O'), key_codes::chr(15), key_codes::ext(24)},
    {"P", 19, "KeyP", key_codes::chr('p'), key_codes::chr('P'), key_codes::chr(16), key_codes::ext(25)},
    {"Q", 20, "KeyQ", key_codes::chr('q'), key_codes::chr('Q'), key_codes::chr(17), key_codes::ext(16)},
    {"R", 21, "KeyR", key_codes::chr('r'), key_codes::chr('R'), key_codes::chr(18), key_codes::ext(19)},
    {"S", 22, "KeyS", key_codes::chr('s'), key_codes::chr('S'), key_codes::chr(19), key_codes::ext(31)},
    {"T", 23, "KeyT", key_codes::chr('t'), key_codes::chr('T'), key_codes::chr(20), key_codes::ext(20)},
    {"U", 24, "KeyU", key_codes::chr('u'), key_codes::chr('U'), key_codes::chr(21), key_codes::ext(22)},
    {"V", 25, "KeyV", key_codes::chr('v'), key_codes::chr('V'), key_codes::chr(22), key_codes::ext(47)},
    {"W", 26, "KeyW", key_codes::chr('w'), key_codes::chr('W'), key_codes::chr(23), key_codes::ext(17)},
    {"X", 27, "KeyX", key_codes::chr('x'), key_codes::chr('X'), key_codes::chr(24), key_codes::ext(45)},
    {"Y", 28, "KeyY", key_codes::chr('y'), key_codes::chr('Y'), key_codes::chr(25), key_codes::ext(21)},
    {"Z", 29, "KeyZ", key_codes::chr('z'), key_codes::chr('Z'), key_codes::chr(26), key_codes::ext(44)},
    // clang-format on
};

// Enter, Esc, Tab, Backspace, four arrows, six editing keys, F1-F12, A-Z.
inline constexpr std::size_t key_table_named_rows = 4 + 4 + 6 + 12;
inline constexpr std::size_t key_table_letter_rows = 26;
static_assert(std::size(key_table) == key_table_named_rows + key_table_letter_rows,
              "one row for every key a host translates");

constexpr bool is_letter_row(const KeyRow& row) {
  return row.name.size() == 1 && row.name[0] >= 'A' && row.name[0] <= 'Z';
}

// nullptr when the table has no such key.
constexpr const KeyRow* key_by_name(std::string_view name) {
  for (const KeyRow& row : key_table)
    if (row.name == name) return &row;
  return nullptr;
}
constexpr const KeyRow* key_by_hid_usage(int usage) {
  for (const KeyRow& row : key_table)
    if (row.hid_usage == usage) return &row;
  return nullptr;
}
constexpr const KeyRow* key_by_dom_code(std::string_view code) {
  for (const KeyRow& row : key_table)
    if (row.dom_code == code) return &row;
  return nullptr;
}

// What the BIOS reports for the key with the modifiers held. Alt wins over
// Ctrl, and Ctrl over Shift, as on the PC.
constexpr platform::Key bios_key(const KeyRow& row, bool shift, bool ctrl, bool alt) {
  if (alt) return row.alt;
  if (ctrl) return row.ctrl;
  if (shift) return row.shift;
  return row.plain;
}

}  // namespace host
