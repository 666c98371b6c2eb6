// One step of a session: a key for the program, or the host's undo or
// redo, or its save of the design's files (which no undo takes back), or
// the match finder's proposal N, typed at the main menu as its keys, or
// (in a key script only) the loads of the measurement of --load.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace host {

enum class Step : std::uint8_t { key, undo, redo, save, match, load };

struct Input {
  Step step = Step::key;
  platform::Key key{};         // for Step::key
  std::uint16_t proposal = 0;  // for Step::match, from 1
  constexpr Input() = default;
  constexpr Input(platform::Key k) : key(k) {}  // NOLINT: a key is an input
  constexpr explicit Input(Step s) : step(s) {}
  static constexpr Input match(std::uint16_t n) {
    Input input(Step::match);
    input.proposal = n;
    return input;
  }
  friend constexpr bool operator==(const Input&, const Input&) = default;
};

// DELIBERATE: the keyboard's Ctrl+Z and Ctrl+Y are the host's undo and redo
// and Ctrl+S its save of the design, and never reach the program; no
// dialogue takes the codes 26, 25 and 19.
constexpr Input keyboard_input(platform::Key key) {
  if (key == platform::Key{26, 0}) return Input(Step::undo);
  if (key == platform::Key{25, 0}) return Input(Step::redo);
  if (key == platform::Key{19, 0}) return Input(Step::save);
  return key;
}

}  // namespace host
