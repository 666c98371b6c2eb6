// The window's keys: the events SDL gives under X11 for a key (a KEYDOWN,
// then a TEXTINPUT for a key with a character) to the BIOS keys the program
// gets. Expected codes are those of the IBM PC BIOS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/window/window_keys.h"

namespace host {
namespace {

using platform::Key;

constexpr Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

// One event as SDL delivers it: a key pressed, or text typed.
struct Event {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // the key's place
  SDL_Keycode sym = SDLK_UNKNOWN;                // what the layout makes of it
  Uint16 mod = KMOD_NONE;
  const char* text = nullptr;  // a TEXTINPUT instead of a KEYDOWN
};
Event down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  return {scancode, sym, mod, nullptr};
}
Event text(const char* typed) { return {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KMOD_NONE, typed}; }

// SDL reports AltGr as right Alt with Mode; Num Lock is often on.
constexpr Uint16 num = KMOD_NUM;
constexpr Uint16 alt_gr = KMOD_RALT | KMOD_MODE;

struct Case {
  const char* what;
  std::vector<Event> events;
  std::vector<Key> typed;  // what the program gets, in order
  int pictures = 0;        // Print Screens the host takes
  int readouts = 0;        // F3s: the readout shown or hidden
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class WindowKeysTest : public testing::TestWithParam<Case> {};

TEST_P(WindowKeysTest, GiveTheBiosKeys) {
  const Case& c = GetParam();
  WindowKeys keys;
  std::vector<Key> typed;
  int pictures = 0, readouts = 0;
  for (const Event& event : c.events) {
    if (event.text) {
      for (const Key key : keys.text_input(event.text)) typed.push_back(key);
      continue;
    }
    SDL_Keysym keysym{};
    keysym.scancode = event.scancode;
    keysym.sym = event.sym;
    keysym.mod = event.mod;
    const KeyDown got = keys.key_down(keysym);
    if (got.action == KeyDownAction::type) typed.push_back(got.key);
    pictures += got.action == KeyDownAction::save_screen;
    readouts += got.action == KeyDownAction::toggle_readout;
  }
  const auto notation = [](const std::vector<Key>& list) {
    std::string out;
    for (const Key key : list) out += key_to_notation(key);
    return out;
  };
  EXPECT_EQ(notation(typed), notation(c.typed));
  EXPECT_EQ(pictures, c.pictures);
  EXPECT_EQ(readouts, c.readouts);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeysTest,
    testing::Values(
        // Function keys: plain, Shift, Ctrl, Alt; F11 and F12 apart.
        Case{"F1", {down(SDL_SCANCODE_F1, SDLK_F1)}, {ext(59)}},
        Case{"Shift+F1", {down(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT)}, {ext(84)}},
        Case{"Ctrl+F1", {down(SDL_SCANCODE_F1, SDLK_F1, KMOD_RCTRL)}, {ext(94)}},
        Case{"Alt+F1", {down(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT)}, {ext(104)}},
        Case{"F10 with Num Lock", {down(SDL_SCANCODE_F10, SDLK_F10, num)}, {ext(68)}},
        Case{"Shift+F10", {down(SDL_SCANCODE_F10, SDLK_F10, KMOD_RSHIFT)}, {ext(93)}},
        Case{"F11", {down(SDL_SCANCODE_F11, SDLK_F11)}, {ext(133)}},
        Case{"Alt+F12", {down(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT)}, {ext(140)}},
        // Keys without a character.
        Case{"Return", {down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {chr(13)}},
        Case{"Ctrl+Return", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL)}, {chr(10)}},
        Case{"Escape", {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {chr(27)}},
        Case{"Backspace", {down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {chr(8)}},
        Case{"Shift+Tab", {down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)}, {ext(15)}},
        Case{"Left", {down(SDL_SCANCODE_LEFT, SDLK_LEFT)}, {ext(75)}},
        Case{"Ctrl+Right", {down(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL)}, {ext(116)}},
        Case{"Home", {down(SDL_SCANCODE_HOME, SDLK_HOME)}, {ext(71)}},
        Case{"Delete", {down(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {ext(83)}},
        // Letters: plain ones come as the layout's text; Ctrl and Alt from
        // the key, with its letter in the layout.
        Case{"a", {down(SDL_SCANCODE_A, SDLK_a), text("a")}, {chr('a')}},
        Case{"Shift+a", {down(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), text("A")}, {chr('A')}},
        Case{"Ctrl+C", {down(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL)}, {chr(3)}},
        Case{"Ctrl+Z", {down(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL)}, {chr(26)}},
        Case{"Ctrl+Z on a German keyboard, where Y is in the US",
             {down(SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL)},
             {chr(26)}},
        Case{"Ctrl+Q in a layout without Latin letters: the US place",
             {down(SDL_SCANCODE_Q, 0x439, KMOD_LCTRL)},
             {chr(17)}},
        Case{"Alt+Q and the text X11 sends after it",
             {down(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), text("q")},
             {ext(16)}},
        Case{"Alt+L", {down(SDL_SCANCODE_L, SDLK_l, KMOD_LALT), text("l")}, {ext(38)}},
        Case{"Alt+M", {down(SDL_SCANCODE_M, SDLK_m, KMOD_RALT), text("m")}, {ext(50)}},
        Case{"Alt+Y on a German keyboard",
             {down(SDL_SCANCODE_Z, SDLK_y, KMOD_LALT), text("y")},
             {ext(21)}},
        Case{"the text after Alt is dropped once: the next key's text types",
             {down(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), text("q"), down(SDL_SCANCODE_B, SDLK_b),
              text("b")},
             {ext(16), chr('b')}},
        Case{"a modifier between Alt+Q and its text does not bring the text back",
             {down(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT),
              text("q")},
             {ext(16)}},
        Case{"Escape gives no text; the next key's text still types",
             {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), down(SDL_SCANCODE_1, SDLK_1), text("1")},
             {chr(27), chr('1')}},
        // AltGr picks a character of the layout: the text, not Alt.
        Case{"AltGr+Q on a German keyboard",
             {down(SDL_SCANCODE_Q, SDLK_q, alt_gr), text("@")},
             {chr('@')}},
        Case{"AltGr+2 on a German keyboard",
             {down(SDL_SCANCODE_2, SDLK_2, alt_gr), text("\xC2\xB2")},
             {chr(253)}},  // superscript two in code page 437
        Case{"AltGr+E: the euro, which code page 437 lacks",
             {down(SDL_SCANCODE_E, SDLK_e, alt_gr), text("\xE2\x82\xAC")},
             {}},
        // Characters outside the key table, in code page 437.
        Case{"a digit", {down(SDL_SCANCODE_1, SDLK_1), text("1")}, {chr('1')}},
        Case{"e acute", {down(SDL_SCANCODE_2, 0xE9), text("\xC3\xA9")}, {chr(130)}},
        Case{"A umlaut on a German keyboard",
             {down(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_LSHIFT), text("\xC3\x84")},
             {chr(142)}},
        Case{"text of several characters (an input method)",
             {text("1.5")},
             {chr('1'), chr('.'), chr('5')}},
        Case{"bytes that are not UTF-8 are skipped",
             {text("\xFF"
                   "7\xC3")},
             {chr('7')}},
        Case{"a control character as text is no key", {text("\x01")}, {}},
        // The keypad: digits with Num Lock, editing keys without.
        Case{"keypad 7 with Num Lock",
             {down(SDL_SCANCODE_KP_7, SDLK_KP_7, num), text("7")},
             {chr('7')}},
        Case{"keypad 7 without Num Lock", {down(SDL_SCANCODE_KP_7, SDLK_KP_7)}, {ext(71)}},
        Case{"keypad 8 without Num Lock", {down(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {ext(72)}},
        Case{"keypad 3 without Num Lock", {down(SDL_SCANCODE_KP_3, SDLK_KP_3)}, {ext(81)}},
        Case{"keypad 0 without Num Lock", {down(SDL_SCANCODE_KP_0, SDLK_KP_0)}, {ext(82)}},
        Case{"keypad point with Num Lock",
             {down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, num), text(".")},
             {chr('.')}},
        Case{"keypad point without Num Lock",
             {down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)},
             {ext(83)}},
        Case{"keypad Enter with Num Lock",
             {down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, num)},
             {chr(13)}},
        Case{"keypad Enter without Num Lock",
             {down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
             {chr(13)}},
        Case{"keypad 5 without Num Lock is no key", {down(SDL_SCANCODE_KP_5, SDLK_KP_5)}, {}},
        // Print Screen is the host's; the program never sees it.
        Case{"Print Screen", {down(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)}, {}, 1},
        Case{"Print Screen and a text after it",
             {down(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), text("x")},
             {},
             1},
        // F3 alone is the host's readout; with a modifier the program's.
        Case{"F3", {down(SDL_SCANCODE_F3, SDLK_F3)}, {}, 0, 1},
        Case{"F3 with Num Lock", {down(SDL_SCANCODE_F3, SDLK_F3, num)}, {}, 0, 1},
        Case{"Shift+F3", {down(SDL_SCANCODE_F3, SDLK_F3, KMOD_LSHIFT)}, {ext(86)}},
        Case{"Alt+F3", {down(SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT)}, {ext(106)}},
        // Modifiers alone are no key.
        Case{"Shift alone", {down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)}, {}},
        Case{"Ctrl alone", {down(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL)}, {}},
        Case{"Alt alone", {down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT)}, {}},
        Case{"AltGr alone", {down(SDL_SCANCODE_MODE, SDLK_MODE, KMOD_MODE)}, {}},
        Case{"the Windows key alone", {down(SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI)}, {}},
        Case{"Caps Lock", {down(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK)}, {}},
        Case{"Num Lock", {down(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR)}, {}},
        Case{"Ctrl+1: neither a key of the table nor a text",
             {down(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL)},
             {}}));

}  // namespace
}  // namespace host
