// What the page calls in the program (web/page*.js): the keys, the Undo and
// Redo buttons, Save design and the screen; a measurement handed over is in
// web_measurement.cpp.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/web/page_constants.h"
#include "host/web/web_host.h"
#include "host/web/web_keys.h"
#include "platform/screen.h"

namespace host {
namespace {

// The KeyboardEvent's code and key, written here by the page before it calls
// smithcalc_web_key (no allocation while the program sleeps in a wait).
char key_text[2][page::key_text_bytes];
platform::Key answered;
bool answered_with_shift = false;

std::string_view text_of(const char* buffer) {
  std::string_view text(buffer, page::key_text_bytes);
  return text.substr(0, text.find('\0'));
}

}  // namespace
}  // namespace host

extern "C" {

EMSCRIPTEN_KEEPALIVE char* smithcalc_web_key_text(int which) {
  return host::key_text[which == 0 ? 0 : 1];
}

// One keydown: returns 0 when the key is not the program's, else the key as
// page::key_answer gives it; smithcalc_web_type then types it.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_key(int character, int modifiers) {
  host::WebKeyEvent event;
  event.code = host::text_of(host::key_text[0]);
  event.key = host::text_of(host::key_text[1]);
  event.character = character > 0 ? static_cast<char32_t>(character) : 0;
  event.shift = modifiers & host::page::modifier_shift;
  event.ctrl = modifiers & host::page::modifier_ctrl;
  event.alt = modifiers & host::page::modifier_alt;
  event.alt_graph = modifiers & host::page::modifier_alt_graph;
  event.meta = modifiers & host::page::modifier_meta;
  const host::WebKey key = host::translate_web_key(event);
  if (key.action != host::WebKeyAction::type) return 0;
  host::answered = key.key;
  host::answered_with_shift = event.shift;
  return host::page::key_answer(key.key.scan, key.key.ch);
}

// The key last answered, typed: the program runs on with it until it waits
// again. Nothing once the run is over.
EMSCRIPTEN_KEEPALIVE void smithcalc_web_type() {
  if (host::web_host().tune(host::answered, host::answered_with_shift)) return;
  host::web_host().take(host::keyboard_input(host::answered));
}

// The Undo (0) or Redo (1) button: typed as Ctrl+Z or Ctrl+Y are, the
// program run on; 0 once the run is over.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_step(int redo) {
  host::WebHost& page = host::web_host();
  if (!page.running) return 0;
  page.take(host::Input(redo ? host::Step::redo : host::Step::undo));
  return 1;
}

// The Save design button: as Ctrl+S.
EMSCRIPTEN_KEEPALIVE void smithcalc_web_save() { host::web_host().save(); }

EMSCRIPTEN_KEEPALIVE const char* smithcalc_web_message() {
  return host::web_host().message.c_str();
}

// The page saved the screen as `name` (malloc'd by the page, freed here).
EMSCRIPTEN_KEEPALIVE void smithcalc_web_picture_saved(char* name) {
  host::web_host().picture_saved(name);
  std::free(name);
}

// The colour numbers of the screen, for the Print Screen picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* smithcalc_web_screen() {
  platform::flush_pixels();
  return &platform::screen.pixels[0][0];
}

}  // extern "C"
