// The key notation of key scripts and recordings: characters type
// themselves, a newline is Enter, {Name} is a named key, {Undo} and {Redo}
// are the host's steps through the session, {Save} its save of the design,
// {Match N} the match finder's proposal N typed as its keys, {Load} the
// place of the loads of --load's measurement in a script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/base/result.h"
#include "host/keys/input.h"
#include "platform/keyboard.h"

namespace host {

// The steps of a script, or the reason it has none.
Result<std::vector<Input>> parse_inputs(std::string_view text);

// The keys of a script, which must not hold the host's steps ({Undo},
// {Redo}, {Save}, {Match N}, {Load}): for typing straight into the
// program, past the host.
Result<std::vector<platform::Key>> parse_key_notation(std::string_view text);

// One key written so that parse_key_notation reads it back.
std::string key_to_notation(platform::Key key);
// One step written so that parse_inputs reads it back.
std::string input_to_notation(const Input& input);

}  // namespace host
