// The browser host's keys: a page's KeyboardEvent to the BIOS code that the
// PC keyboard gives for the same key, and the browser's own shortcuts left
// alone. Expected codes are those of the IBM PC BIOS.
#include <gtest/gtest.h>

#include <string>

#include "host/web/web_keys.h"

namespace host {
namespace {

using platform::Key;

struct Mods {
  bool shift = false, ctrl = false, alt = false, alt_graph = false, meta = false;
};
constexpr Mods none{};
constexpr Mods shift{.shift = true};
constexpr Mods ctrl{.ctrl = true};
constexpr Mods alt{.alt = true};
constexpr Mods ctrl_shift{.shift = true, .ctrl = true};
constexpr Mods alt_gr{.ctrl = true, .alt = true, .alt_graph = true};
constexpr Mods meta{.meta = true};

struct Case {
  const char* code;
  const char* key;
  char32_t character;
  Mods mods;
  bool typed;
  Key expected;
};

constexpr Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }
constexpr Key nothing{};

WebKey translate(const Case& c) {
  WebKeyEvent event;
  event.code = c.code;
  event.key = c.key;
  event.character = c.character;
  event.shift = c.mods.shift;
  event.ctrl = c.mods.ctrl;
  event.alt = c.mods.alt;
  event.alt_graph = c.mods.alt_graph;
  event.meta = c.mods.meta;
  return translate_web_key(event);
}

class WebKeys : public testing::TestWithParam<Case> {};

TEST_P(WebKeys, GiveTheBiosCode) {
  const Case& c = GetParam();
  const WebKey key = translate(c);
  EXPECT_EQ(key.action == WebKeyAction::type, c.typed);
  if (c.typed) {
    EXPECT_EQ(key.key.ch, c.expected.ch);
    EXPECT_EQ(key.key.scan, c.expected.scan);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeys,
    testing::Values(
        // Function keys: plain, Shift, Ctrl, Alt.
        Case{"F1", "F1", 0, none, true, ext(59)}, Case{"F1", "F1", 0, shift, true, ext(84)},
        Case{"F1", "F1", 0, ctrl, true, ext(94)}, Case{"F1", "F1", 0, alt, true, ext(104)},
        Case{"F10", "F10", 0, none, true, ext(68)}, Case{"F11", "F11", 0, none, true, ext(133)},
        Case{"F12", "F12", 0, none, true, ext(134)},
        // Editing keys and arrows.
        Case{"Home", "Home", 0, none, true, ext(71)},
        Case{"ArrowUp", "ArrowUp", 0, none, true, ext(72)},
        Case{"PageUp", "PageUp", 0, none, true, ext(73)},
        Case{"ArrowLeft", "ArrowLeft", 0, none, true, ext(75)},
        Case{"ArrowRight", "ArrowRight", 0, none, true, ext(77)},
        Case{"End", "End", 0, none, true, ext(79)},
        Case{"ArrowDown", "ArrowDown", 0, none, true, ext(80)},
        Case{"PageDown", "PageDown", 0, none, true, ext(81)},
        Case{"Insert", "Insert", 0, none, true, ext(82)},
        Case{"Delete", "Delete", 0, none, true, ext(83)},
        // Keys with a control character.
        Case{"Enter", "Enter", 0, none, true, chr(13)},
        Case{"Escape", "Escape", 0, none, true, chr(27)},
        Case{"Backspace", "Backspace", 0, none, true, chr(8)},
        // Tab moves the focus between the screen and the toolbar; with Alt
        // it is the program's.
        Case{"Tab", "Tab", 0, none, false, nothing}, Case{"Tab", "Tab", 0, shift, false, nothing},
        Case{"Tab", "Tab", 0, alt, true, ext(165)},
        // Letters: the layout's character plain; Ctrl and Alt by position.
        Case{"KeyA", "a", U'a', none, true, chr('a')},
        Case{"KeyA", "A", U'A', shift, true, chr('A')},
        Case{"KeyQ", "a", U'a', none, true, chr('a')},  // AZERTY
        Case{"KeyC", "c", U'c', ctrl, true, chr(3)}, Case{"KeyZ", "z", U'z', ctrl, true, chr(26)},
        Case{"KeyQ", "q", U'q', alt, true, ext(16)}, Case{"KeyP", "p", U'p', alt, true, ext(25)},
        Case{"KeyA", "a", U'a', alt, true, ext(30)}, Case{"KeyL", "l", U'l', alt, true, ext(38)},
        Case{"KeyZ", "z", U'z', alt, true, ext(44)}, Case{"KeyM", "m", U'm', alt, true, ext(50)},
        // Characters outside the table, in code page 437.
        Case{"Digit1", "1", U'1', none, true, chr('1')},
        Case{"Space", " ", U' ', none, true, chr(32)},
        Case{"Period", ".", U'.', none, true, chr('.')},
        Case{"Digit7", "/", U'/', shift, true, chr('/')},
        Case{"Quote", "\xC3\xA9", U'\u00E9', none, true, chr(130)},       // e acute
        Case{"KeyE", "\xE2\x82\xAC", U'\u20AC', alt_gr, false, nothing},  // no euro in 437
        Case{"KeyQ", "@", U'@', alt_gr, true, chr('@')},  // AltGr on a German keyboard
        Case{"Digit2", "@", U'@', alt_gr, true, chr('@')},
        // The keypad: digits with Num Lock, editing keys without.
        Case{"Numpad7", "7", U'7', none, true, chr('7')},
        Case{"Numpad7", "Home", 0, none, true, ext(71)},
        Case{"Numpad8", "ArrowUp", 0, none, true, ext(72)},
        Case{"NumpadDecimal", "Delete", 0, none, true, ext(83)},
        Case{"NumpadEnter", "Enter", 0, none, true, chr(13)},
        // Keys that are no key of the program.
        Case{"ShiftLeft", "Shift", 0, shift, false, nothing},
        Case{"CapsLock", "CapsLock", 0, none, false, nothing},
        Case{"ContextMenu", "ContextMenu", 0, none, false, nothing},
        Case{"Digit1", "1", U'1', ctrl, false, nothing},
        Case{"Digit1", "1", U'1', alt, false, nothing},
        // The browser's shortcuts stay the browser's.
        Case{"KeyR", "r", U'r', ctrl, false, nothing},
        Case{"KeyR", "R", U'R', ctrl_shift, false, nothing},
        Case{"F5", "F5", 0, none, false, nothing}, Case{"F5", "F5", 0, ctrl, false, nothing},
        Case{"F5", "F5", 0, shift, false, nothing}, Case{"KeyW", "w", U'w', ctrl, false, nothing},
        Case{"KeyT", "t", U't', ctrl, false, nothing},
        Case{"KeyN", "n", U'n', ctrl, false, nothing},
        Case{"KeyL", "l", U'l', ctrl, false, nothing}, Case{"Tab", "Tab", 0, ctrl, false, nothing},
        Case{"F4", "F4", 0, alt, false, nothing},
        Case{"ArrowLeft", "ArrowLeft", 0, alt, false, nothing},
        Case{"KeyA", "a", U'a', meta, false, nothing},
        // ... but only with their own modifiers.
        Case{"F5", "F5", 0, alt, true, ext(108)}, Case{"F4", "F4", 0, none, true, ext(62)},
        Case{"KeyR", "r", U'r', alt, true, ext(19)},
        Case{"ArrowLeft", "ArrowLeft", 0, ctrl, true, ext(115)}));

}  // namespace
}  // namespace host
