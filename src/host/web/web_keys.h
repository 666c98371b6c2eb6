// How the browser host turns a page's keydown event into a BIOS key, through
// the same key table as the window host. Plain code: no browser needed, so
// the native tests check it too.
#pragma once

#include <string_view>

#include "platform/keyboard.h"

namespace host {

// The parts of a KeyboardEvent that decide the key.
struct WebKeyEvent {
  std::string_view code;   // KeyboardEvent.code: the physical key
  std::string_view key;    // KeyboardEvent.key: what the layout makes of it
  char32_t character = 0;  // the one character of `key`, 0 when it names a key
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool alt_graph = false;  // AltGr, reported by some systems as Ctrl+Alt
  bool meta = false;
};

enum class WebKeyAction {
  type,   // the program gets `key`; the page keeps the event from the browser
  leave,  // not the program's: the browser does what it does with it
};

struct WebKey {
  WebKeyAction action = WebKeyAction::leave;
  platform::Key key;
};

// Reload, close, new tab and the like stay with the browser.
bool is_browser_shortcut(const WebKeyEvent& event);

WebKey translate_web_key(const WebKeyEvent& event);

}  // namespace host
