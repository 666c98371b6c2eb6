/*
 * Turns the text of a key script into keys, and a key back into text that types it. A key carries
 * a character code or, where that is 0, a scan code, and both directions rest on this split.
 * Parsing looks a name in braces up in the table, then tries the Ctrl, Alt, Scan and Char forms;
 * writing searches the same tables backwards, so its text parses to the same code.
 */
#include "host/key_notation.h"

#include <charconv>

namespace host {
namespace {

using platform::Key;

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

// Keys without a character code carry their PC keyboard BIOS scan code.
constexpr NamedKey named_keys[] = {
    {"Enter", chr(13)}, {"Esc", chr(27)},   {"Tab", chr(9)},   {"Backspace", chr(8)},
    {"Left", ext(75)},  {"Right", ext(77)}, {"Up", ext(72)},   {"Down", ext(80)},
    {"Home", ext(71)},  {"End", ext(79)},   {"PgUp", ext(73)}, {"PgDn", ext(81)},
    {"Ins", ext(82)},   {"Del", ext(83)},   {"F1", ext(59)},   {"F2", ext(60)},
    {"F3", ext(61)},    {"F4", ext(62)},    {"F5", ext(63)},   {"F6", ext(64)},
    {"F7", ext(65)},    {"F8", ext(66)},    {"F9", ext(67)},   {"F10", ext(68)},
    {"F11", ext(133)},  {"F12", ext(134)},
};

// Scan codes of the letter keys A..Z, as the BIOS reports Alt+letter.
constexpr std::uint8_t letter_scan_codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The whole rest must be a number: "Scan-75" gives 75, while "Scan-", "Scan-7x" and a number too
// large for int give nothing. A minus sign is accepted, so the caller checks the range.
std::optional<int> number_after(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty())
    return std::nullopt;
  return value;
}

std::optional<Key> named_key(std::string_view name) {
  for (const NamedKey& k : named_keys)
    if (k.name == name) return k.key;
  // Capital letters only; Ctrl-C is 'C' - 'A' + 1 = 3.
  if (name.size() == 6 && name.starts_with("Ctrl-") && name[5] >= 'A' && name[5] <= 'Z')
    return chr(name[5] - 'A' + 1);
  if (name.size() == 5 && name.starts_with("Alt-") && name[4] >= 'A' && name[4] <= 'Z')
    return ext(letter_scan_codes[name[4] - 'A']);
  if (const auto n = number_after(name, "Scan-"); n && *n >= 0 && *n <= 255) return ext(*n);
  // 0 is refused here because it marks a key without a character code.
  if (const auto n = number_after(name, "Char-"); n && *n >= 1 && *n <= 255) return chr(*n);
  return std::nullopt;
}

}  // namespace

// Stops at the first fault, with `error` set and no keys returned; on success `error` is left
// untouched.
std::optional<std::vector<Key>> parse_key_notation(std::string_view text, std::string& error) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A line ending in CR LF thus gives one Enter, from its line feed.
    if (c == '\r') continue;
    if (c == '\n') {
      keys.push_back(chr(13));
      continue;
    }
    if (c != '{') {
      // One key for each byte, so a character of two UTF-8 bytes becomes two keys.
      keys.push_back(chr(static_cast<unsigned char>(c)));
      continue;
    }
    // Tested before the search for a closing brace, which would find the name "{" and refuse it.
    if (text.substr(i, 3) == "{{}") {
      keys.push_back(chr('{'));
      i += 2;
      continue;
    }
    const std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      error = "unclosed { in the key script";
      return std::nullopt;
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    const auto key = named_key(name);
    if (!key) {
      error = "unknown key {" + std::string(name) + "} in the key script";
      return std::nullopt;
    }
    keys.push_back(*key);
    i = close;
  }
  return keys;
}

std::string key_to_notation(Key key) {
  if (key.ch != 0) {
    switch (key.ch) {
      case 13: return "\n";
      case 27: return "{Esc}";
      case 9: return "{Tab}";
      case 8: return "{Backspace}";
      case '{': return "{{}";
      default: break;
    }
    if (key.ch >= 32 && key.ch <= 126) return std::string(1, static_cast<char>(key.ch));
    // Enter, Tab and Backspace were answered above. Code 10 becomes {Ctrl-J}, since a bare line
    // feed would read back as 13.
    if (key.ch <= 26) return "{Ctrl-" + std::string(1, static_cast<char>('A' + key.ch - 1)) + "}";
    return "{Char-" + std::to_string(key.ch) + "}";
  }
  // Names come first, so scan code 75 is written {Left} and not {Scan-75}.
  for (const NamedKey& k : named_keys)
    if (k.key.ch == 0 && k.key.scan == key.scan) return "{" + std::string(k.name) + "}";
  for (int letter = 0; letter < 26; ++letter)
    if (letter_scan_codes[letter] == key.scan)
      return "{Alt-" + std::string(1, static_cast<char>('A' + letter)) + "}";
  return "{Scan-" + std::to_string(key.scan) + "}";
}

}  // namespace host
