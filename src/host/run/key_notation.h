// The key notation of key scripts and recordings: characters type
// themselves, a newline is Enter, {Name} is a named key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace host {

// The keys of a script, or nullopt with the reason in `error`.
std::optional<std::vector<platform::Key>> parse_key_notation(std::string_view text,
                                                             std::string& error);

// One key written so that parse_key_notation reads it back.
std::string key_to_notation(platform::Key key);

}  // namespace host
