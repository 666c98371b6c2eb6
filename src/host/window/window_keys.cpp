#include "host/window/window_keys.h"

#include <cstdint>

#include "host/keys/key_table.h"
#include "host/keys/typed_text.h"
#include "host/text/utf8.h"

namespace host {
namespace {

// The keypad's keys, which SDL reports apart from the main ones; without
// Num Lock the digits act as the editing keys printed on them.
struct KeypadKey {
  SDL_Scancode scancode;
  std::string_view name;
  bool only_without_num_lock;
};
constexpr KeypadKey keypad_keys[] = {
    {SDL_SCANCODE_KP_ENTER, "Enter", false}, {SDL_SCANCODE_KP_7, "Home", true},
    {SDL_SCANCODE_KP_8, "Up", true},         {SDL_SCANCODE_KP_9, "PgUp", true},
    {SDL_SCANCODE_KP_4, "Left", true},       {SDL_SCANCODE_KP_6, "Right", true},
    {SDL_SCANCODE_KP_1, "End", true},        {SDL_SCANCODE_KP_2, "Down", true},
    {SDL_SCANCODE_KP_3, "PgDn", true},       {SDL_SCANCODE_KP_0, "Ins", true},
    {SDL_SCANCODE_KP_PERIOD, "Del", true},
};

const KeyRow* table_row(const SDL_Keysym& keysym) {
  // A letter is the letter of the user's layout (Ctrl-A is where A is
  // printed); a layout without Latin letters keeps the US places.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
    return key_by_name(std::string_view(&"ABCDEFGHIJKLMNOPQRSTUVWXYZ"[keysym.sym - SDLK_a], 1));
  if (const KeyRow* row = key_by_hid_usage(keysym.scancode)) return row;
  for (const KeypadKey& k : keypad_keys)
    if (k.scancode == keysym.scancode && !(k.only_without_num_lock && (keysym.mod & KMOD_NUM)))
      return key_by_name(k.name);
  return nullptr;
}

bool is_modifier(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) ||
         scancode == SDL_SCANCODE_MODE || scancode == SDL_SCANCODE_CAPSLOCK ||
         scancode == SDL_SCANCODE_NUMLOCKCLEAR || scancode == SDL_SCANCODE_SCROLLLOCK;
}

}  // namespace

KeyDown WindowKeys::key_down(const SDL_Keysym& keysym) {
  if (keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
    drop_next_text_ = true;
    return {KeyDownAction::save_screen};
  }
  // F3 alone shows or hides the readout; with a modifier it is the
  // program's key (Shift+F3 and the others have scan codes of their own).
  if (keysym.scancode == SDL_SCANCODE_F3 && !(keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT))) {
    drop_next_text_ = true;
    return {KeyDownAction::toggle_readout};
  }
  const KeyRow* row = table_row(keysym);
  if (!row) {
    // A modifier on its own is no key; any other key types its text, if any.
    if (!is_modifier(keysym.scancode)) drop_next_text_ = false;
    return {};
  }
  const bool shift = keysym.mod & KMOD_SHIFT;
  const bool ctrl = keysym.mod & KMOD_CTRL;
  // AltGr (reported as right Alt with Mode) picks characters of the layout.
  const bool alt =
      (keysym.mod & KMOD_LALT) || ((keysym.mod & KMOD_RALT) && !(keysym.mod & KMOD_MODE));
  if (is_letter_row(*row) && !ctrl && !alt) {
    // A plain letter comes as text, in the user's layout.
    drop_next_text_ = false;
    return {};
  }
  drop_next_text_ = true;
  return {KeyDownAction::type, bios_key(*row, shift, ctrl, alt)};
}

std::vector<platform::Key> WindowKeys::text_input(std::string_view text) {
  std::vector<platform::Key> keys;
  if (drop_next_text_) {
    drop_next_text_ = false;
    return keys;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const auto code_point = next_utf8(text, i);
    if (!code_point) {
      ++i;  // not UTF-8: skipped
      continue;
    }
    if (const std::uint8_t c = typed_code(*code_point)) keys.push_back({c, 0});
  }
  return keys;
}

}  // namespace host
