#include "host/web/web_keys.h"

#include <cstdint>

#include "host/keys/key_table.h"
#include "host/keys/typed_text.h"

namespace host {
namespace {

// DELIBERATE: browser shortcuts the page leaves alone (neither typed nor
// blocked) although the key table has the key: losing reload, closing the
// tab or the way back to the address bar to a calculator menu would trap the
// user. Tab is the way between the screen and the toolbar (page_aloud.js),
// which a keyboard user, and a screen reader's, cannot do without; no
// screen of the calculator needs it. Shift makes no difference to them.
struct Shortcut {
  std::string_view code;
  bool ctrl;
  bool alt;
};
constexpr Shortcut browser_shortcuts[] = {
    {"F5", false, false},       {"F5", true, false},          // reload
    {"KeyR", true, false},      {"KeyW", true, false},        // reload, close tab
    {"KeyT", true, false},      {"KeyN", true, false},        // new tab, new window
    {"KeyQ", true, false},      {"KeyL", true, false},        // quit, address bar
    {"KeyI", true, false},      {"KeyJ", true, false},        // developer tools
    {"Tab", true, false},       {"PageUp", true, false},      // next tab, previous tab
    {"Tab", false, false},                                    // the next control
    {"PageDown", true, false},  {"F4", false, true},          // next tab, close window
    {"ArrowLeft", false, true}, {"ArrowRight", false, true},  // back, forward
};

// Without Num Lock the keypad's digits are the editing keys printed on them;
// the page then reports their names in KeyboardEvent.key.
const KeyRow* keypad_row(const WebKeyEvent& event) {
  if (!event.code.starts_with("Numpad") || event.character != 0) return nullptr;
  return key_by_dom_code(event.key);
}

}  // namespace

bool is_browser_shortcut(const WebKeyEvent& event) {
  if (event.meta) return true;
  const bool ctrl = event.ctrl && !event.alt_graph;
  const bool alt = event.alt && !event.alt_graph;
  for (const Shortcut& s : browser_shortcuts)
    if (s.code == event.code && s.ctrl == ctrl && s.alt == alt) return true;
  return false;
}

WebKey translate_web_key(const WebKeyEvent& event) {
  if (is_browser_shortcut(event)) return {};
  // AltGr picks a character of the layout; it is neither Ctrl nor Alt.
  const bool ctrl = event.ctrl && !event.alt_graph;
  const bool alt = event.alt && !event.alt_graph;
  const KeyRow* row = key_by_dom_code(event.code);
  if (!row) row = keypad_row(event);
  // A plain letter comes as its character, in the user's layout.
  if (row && (!is_letter_row(*row) || ctrl || alt))
    return {WebKeyAction::type, bios_key(*row, event.shift, ctrl, alt)};
  if (event.character != 0 && !ctrl && !alt)
    if (const std::uint8_t c = typed_code(event.character)) return {WebKeyAction::type, {c, 0}};
  return {};
}

}  // namespace host
