// Text from outside (a file's name, a key's name from a script, a kept
// measurement's name) as a message to a terminal shows it: control bytes,
// C1 controls and bytes that are not UTF-8 as \xNN escapes, so that no
// escape sequence in a name reaches the terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string visible_text(std::string_view text);

}  // namespace host
