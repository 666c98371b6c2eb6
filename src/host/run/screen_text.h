// The text grid as the screen log shows it.
#pragma once

#include <string>

namespace host {

// 30 lines, trailing blanks removed, UTF-8, code page 437 for characters
// outside ASCII.
std::string screen_text();

}  // namespace host
