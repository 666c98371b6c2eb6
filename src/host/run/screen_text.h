// The text grid as the screen log shows it.
#pragma once

#include <string>

namespace host {

// 30 lines, trailing blanks removed, UTF-8, code page 437 for characters
// outside ASCII.
std::string screen_text();

// The main menu is on the screen with the cursor behind its question: what
// a wait for a key at that moment waits for. The hosts act on it (a design
// written out, a dropped file taken) without the calculator telling them.
bool main_menu_shown();

}  // namespace host
