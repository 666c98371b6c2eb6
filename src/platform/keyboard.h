// The type-ahead buffer. Keys are held as the PC keyboard BIOS reports
// them: a character code, or character 0 followed by the scan code.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct Key {
  std::uint8_t ch = 0;    // character code; 0 for a key without one
  std::uint8_t scan = 0;  // scan code, meaningful when ch is 0
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// What the program is waiting for; the headless host logs the screen at
// `key` and `line_start`, not at the keys inside a typed line.
enum class WaitKind { key, line_start, line_continue };

// Which menu waits for its choice, as the calculator tells it. A menu's wait
// holds nothing but the program's record and the screen, so a host can copy
// the program there and start it again from the copy.
enum class WaitPlace : std::uint8_t { other, main_menu, section_menu, review };

void push_key(Key key);
std::optional<Key> pop_key();  // never waits
bool key_waiting();
void clear_keys();

// Blocks until a key is in the buffer; the host gets control here.
void wait_for_key(WaitKind kind, WaitPlace place = WaitPlace::other);

}  // namespace platform
