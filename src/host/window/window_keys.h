// The window's keyboard: what SDL reports for a key (its KEYDOWN, then the
// TEXTINPUT that X11 sends for a key with a character) turned into the keys
// the PC keyboard BIOS gives. SDL's types only and no SDL calls, so that a
// test can feed it events.
#pragma once

#include <SDL_keyboard.h>

#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace host {

enum class KeyDownAction {
  nothing,         // no key of the program: a modifier, or a key that types its text
  type,            // the program gets `key`
  save_screen,     // Print Screen: the host saves a picture; the program never sees it
  toggle_readout,  // F3: the host shows or hides its readout panel; the program never sees it
};

struct KeyDown {
  KeyDownAction action = KeyDownAction::nothing;
  platform::Key key{};
};

class WindowKeys {
 public:
  // A key pressed, with the modifiers SDL reports in `keysym.mod`.
  KeyDown key_down(const SDL_Keysym& keysym);
  // The characters of a TEXTINPUT in code page 437, those it has not
  // dropped: the text of a key already answered from its KEYDOWN (X11
  // sends one after Alt+letter), and characters outside the code page.
  std::vector<platform::Key> text_input(std::string_view text);

 private:
  bool drop_next_text_ = false;
};

}  // namespace host
