/*
 * Turns key scripts into keys and host steps, and turns them back into script text. Reading is one
 * left-to-right pass in parse_inputs, which looks up the names in braces through named_key and the
 * key table. parse_key_notation runs the same pass, then refuses host steps. Writing goes the
 * other way, with input_to_notation handing plain keys on to key_to_notation, so a change to one
 * direction needs its match in the other.
 */
#include "host/keys/key_notation.h"

#include <charconv>

#include "host/keys/key_table.h"
#include "host/keys/typed_text.h"
#include "host/text/utf8.h"
#include "host/text/visible_text.h"

namespace host {
namespace {

using platform::Key;

constexpr Key chr(int c) { return key_codes::chr(c); }
constexpr Key ext(int scan) { return key_codes::ext(scan); }

// The whole rest of the name must be a decimal number: "Char-12x", "Char-" and a value too big for
// int all give nothing. A minus sign is accepted, so callers check the range themselves.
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
  // {Enter}, {F1}, ...: what the key gives on its own.
  if (const KeyRow* row = key_by_name(name); row && !is_letter_row(*row)) return row->plain;
  // Only letters combine here, and case counts: {Ctrl-C} is character 3, while {Ctrl-c} and
  // {Ctrl-F1} are unknown.
  for (const std::string_view prefix : {std::string_view("Ctrl-"), std::string_view("Alt-")}) {
    if (!name.starts_with(prefix)) continue;
    const KeyRow* row = key_by_name(name.substr(prefix.size()));
    if (!row || !is_letter_row(*row)) return std::nullopt;
    return prefix == "Ctrl-" ? row->ctrl : row->alt;
  }
  if (const auto n = number_after(name, "Scan-"); n && *n >= 0 && *n <= 255) return ext(*n);
  // Zero is refused because character 0 marks an extended key, which is written as {Scan-N}.
  if (const auto n = number_after(name, "Char-"); n && *n >= 1 && *n <= 255) return chr(*n);
  return std::nullopt;
}

}  // namespace

Result<std::vector<Input>> parse_inputs(std::string_view text) {
  std::vector<Input> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Dropped so that a CR LF line end types one Enter, not two.
    if (c == '\r') continue;
    if (c == '\n') {
      keys.push_back(chr(13));
      continue;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      // DELIBERATE: a character beyond ASCII, written in UTF-8 as the screen
      // log shows it, types its code page 437 code. Bytes that are not UTF-8
      // type themselves.
      std::size_t next = i;
      const auto code_point = next_utf8(text, next);
      if (!code_point) {
        keys.push_back(chr(static_cast<unsigned char>(c)));
        continue;
      }
      const std::uint8_t code = typed_code(*code_point);
      if (code == 0) {
        return Failure{"no key types the character " + visible_text(text.substr(i, next - i)) +
                       " of the key script; write it as {Char-N}"};
      }
      keys.push_back(chr(code));
      // One short of the next character, as the loop's ++i adds the last step: three bytes at 5
      // leave next at 8 and i at 7.
      i = next - 1;
      continue;
    }
    if (c != '{') {
      keys.push_back(chr(static_cast<unsigned char>(c)));
      continue;
    }
    // Must come before the search for }, which would otherwise read the name "{" and fail as an
    // unknown key.
    if (text.substr(i, 3) == "{{}") {
      keys.push_back(chr('{'));
      i += 2;
      continue;
    }
    const std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      return Failure{"unclosed { in the key script"};
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    if (name == "Undo" || name == "Redo" || name == "Save" || name == "Load") {
      keys.emplace_back(name == "Undo"   ? Step::undo
                        : name == "Redo" ? Step::redo
                        : name == "Save" ? Step::save
                                         : Step::load);
      i = close;
      continue;
    }
    if (name.starts_with("Match ")) {
      const auto n = number_after(name, "Match ");
      // Checked before the cast to 16 bits, so {Match 70000} fails instead of wrapping to another
      // proposal.
      if (!n || *n < 1 || *n > 999) {
        return Failure{"{" + std::string(name) +
                       "} in the key script: the proposal is a number from 1 to 999"};
      }
      keys.push_back(Input::match(static_cast<std::uint16_t>(*n)));
      i = close;
      continue;
    }
    const auto key = named_key(name);
    if (!key) {
      return Failure{"unknown key {" + visible_text(name) + "} in the key script"};
    }
    keys.push_back(*key);
    i = close;
  }
  return keys;
}

Result<std::vector<Key>> parse_key_notation(std::string_view text) {
  TRY_ASSIGN(inputs, parse_inputs(text));
  std::vector<Key> keys;
  keys.reserve(inputs->size());
  for (const Input& input : *inputs) {
    // A single host step fails the whole script; no partial list of keys is returned.
    if (input.step != Step::key) {
      return Failure{
          "{Undo}, {Redo}, {Save}, {Match N} and {Load} are steps of the host, not keys of the "
          "program"};
    }
    keys.push_back(input.key);
  }
  return keys;
}

std::string input_to_notation(const Input& input) {
  switch (input.step) {
    case Step::undo: return "{Undo}";
    case Step::redo: return "{Redo}";
    case Step::save: return "{Save}";
    case Step::match: return "{Match " + std::to_string(input.proposal) + "}";
    case Step::load: return "{Load}";
    case Step::key: break;
  }
  return key_to_notation(input.key);
}

std::string key_to_notation(Key key) {
  // Tested ahead of the table, which would give {Enter}. Ctrl-M has the same code, so it too comes
  // out as a newline.
  if (key == chr(13)) return "\n";
  if (key == chr('{')) return "{{}";
  // Named keys win over control letters with the same code: character 9 becomes {Tab}, not
  // {Ctrl-I}. Shifted function keys match no row here, so Shift-F1 ends as {Scan-84}.
  for (const KeyRow& row : key_table) {
    if (is_letter_row(row)) {
      if (row.alt == key) return "{Alt-" + std::string(row.name) + "}";
    } else if (row.plain == key) {
      return "{" + std::string(row.name) + "}";
    }
  }
  if (key.ch >= 32 && key.ch <= 126) return std::string(1, static_cast<char>(key.ch));
  if (key.ch >= 1 && key.ch <= 26) {
    for (const KeyRow& row : key_table)
      if (is_letter_row(row) && row.ctrl == key) return "{Ctrl-" + std::string(row.name) + "}";
  }
  if (key.ch != 0) return "{Char-" + std::to_string(key.ch) + "}";
  return "{Scan-" + std::to_string(key.scan) + "}";
}

}  // namespace host
