// The key notation of key scripts and recordings: characters type
// themselves, a newline is Enter, {Name} is a named key, {Undo} and {Redo}
// are the host's steps through the session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace host {

// One step of a session: a key for the program, or the host's undo or redo.
enum class Step : std::uint8_t { key, undo, redo };

struct Input {
  Step step = Step::key;
  platform::Key key{};  // for Step::key
  constexpr Input() = default;
  constexpr Input(platform::Key k) : key(k) {}  // NOLINT: a key is an input
  constexpr explicit Input(Step s) : step(s) {}
  friend constexpr bool operator==(const Input&, const Input&) = default;
};

// The steps of a script, or nullopt with the reason in `error`.
std::optional<std::vector<Input>> parse_inputs(std::string_view text, std::string& error);

// The keys of a script, which must not hold {Undo} or {Redo}: for typing
// straight into the program, past the host.
std::optional<std::vector<platform::Key>> parse_key_notation(std::string_view text,
                                                             std::string& error);

// One key written so that parse_key_notation reads it back.
std::string key_to_notation(platform::Key key);
// One step written so that parse_inputs reads it back.
std::string input_to_notation(const Input& input);

}  // namespace host
