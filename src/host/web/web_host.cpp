// The browser host: the screen in a <canvas>, keys from the page's keydown
// events, the bell through Web Audio, the printer collected for download,
// the session kept in the browser's local storage so that a reload resumes.
// The page's side lives in web/page*.js (loaded before the program, after
// the page_constants.js made from page_constants.h) and web/library.js (the
// functions the program calls).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/design_file.h"
#include "host/files/design_header.h"
#include "host/files/design_outputs.h"
#include "host/files/measured_loads.h"
#include "host/files/measurement.h"
#include "host/run/key_notation.h"
#include "host/run/status_line.h"
#include "host/run/undo_session.h"
#include "host/web/page_constants.h"
#include "host/web/web_keys.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/screen.h"

extern "C" {
// In web/library.js.
void smithcalc_page_present(const std::uint32_t* rgba, int changed, int cursor_visible,
                            int cursor_column, int cursor_row);
void smithcalc_page_print(const char* bytes, int length);
void smithcalc_page_bell();
void smithcalc_page_ended(int status);
void smithcalc_page_store(const char* session);
void smithcalc_page_status(const char* line);
void smithcalc_page_dropped(const char* reason);
// The session kept by the page, in key notation (malloc'd), or null.
char* smithcalc_page_stored();
}

// Sleeps until the page has had a key typed; the keydown handler resolves it.
EM_ASYNC_JS(void, smithcalc_page_wait_key, (), { await Module.smithcalcPage.nextKey(); });

namespace host {
namespace {

using platform::screen_height;
using platform::screen_width;

// The picture handed to the canvas: RGBA bytes, as ImageData holds them.
std::uint32_t rgba[screen_height * screen_width];

// The KeyboardEvent's code and key, written here by the page before it calls
// smithcalc_web_key (no allocation while the program sleeps in a wait).
char key_text[2][page::key_text_bytes];

bool running = false;

// A file handed over by the page: its name, a 0 byte, its content.
std::vector<char> handed_file;
// The last refusal or warning, for the page to show.
std::string message;
std::string design_text;

class WebHost final : public SessionFront {
 public:
  WebHost() { status_.printer = "kept in the page (Save printer text)"; }

  UndoSession session{*this};
  // The main menu waits for its choice: a measurement is taken now.
  bool menu_waits = false;

  void show_wait(platform::WaitKind, platform::WaitPlace place) override {
    menu_waits = place == platform::WaitPlace::main_menu;
    present();
    // After every key: a reload comes back here.
    smithcalc_page_store(session.notation().c_str());
    show_status();
  }
  void await_input(platform::WaitKind) override {
    while (!session.has_input()) {
      present();
      smithcalc_page_wait_key();
    }
  }
  void print(std::string_view bytes) override {
    smithcalc_page_print(bytes.data(), static_cast<int>(bytes.size()));
  }
  void ring() override { smithcalc_page_bell(); }

  void picture_saved(std::string_view name) {
    status_.picture = name;
    show_status();
  }
  void show_status() {
    status_.undo_steps = session.undo_steps();
    status_.redo_steps = session.redo_steps();
    smithcalc_page_status(status_line(status_).c_str());
  }

  void present() {
    const platform::Screen& screen = platform::screen;
    const bool changed = screen.generation != shown_generation_ || first_;
    if (changed) {
      for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
          const std::uint32_t rgb = platform::palette[screen.pixels[y][x]];
          // Little-endian bytes R, G, B, A.
          rgba[y * screen_width + x] =
              0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        }
      shown_generation_ = screen.generation;
      first_ = false;
    }
    // The page draws only what changed; the cursor is an overlay of its own.
    smithcalc_page_present(rgba, changed, screen.cursor_visible, screen.cursor_column,
                           screen.cursor_row);
  }

 private:
  std::uint64_t shown_generation_ = 0;
  bool first_ = true;
  HostStatus status_;
};

WebHost web_host;

// The stored session replayed, or dropped with a notice when it cannot be.
void resume_stored_session() {
  char* stored = smithcalc_page_stored();
  if (!stored) return;
  const auto inputs = parse_inputs(stored);
  std::free(stored);
  if (!inputs) {
    smithcalc_page_dropped(inputs.error().c_str());
    return;
  }
  web_host.session.resume(*inputs);
}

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
// page::key_answer gives it. The key is typed while the program runs; after
// the end only the answer is given.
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
  if (host::running) host::web_host.session.type(host::keyboard_input(key.key));
  return host::page::key_answer(key.key.scan, key.key.ch);
}

// Room for a file of `size` bytes, which the page then writes.
EMSCRIPTEN_KEEPALIVE char* smithcalc_web_file_buffer(int size) {
  host::handed_file.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  return host::handed_file.data();
}

// The measurement in the buffer, its name in the first `name_size` bytes
// and a 0 byte: typed as --load does with its defaults while the main menu
// waits (1), else refused with the bell (0) and the reason in the message.
EMSCRIPTEN_KEEPALIVE int smithcalc_web_load(int name_size) {
  const std::string_view whole(host::handed_file.data(), host::handed_file.size());
  const auto name_end = static_cast<std::size_t>(name_size);
  const std::string name(whole.substr(0, name_end));
  const std::string_view text = whole.substr(std::min(whole.size(), name_end + 1));
  const auto refuse = [](std::string why) {
    host::message = std::move(why);
    host::web_host.ring();
    return 0;
  };
  if (!host::running || !host::web_host.menu_waits || host::web_host.session.has_input())
    return refuse(name + ": a measurement is taken only while the main menu waits");
  const auto measured = host::measurement_from_text(text, name, {});
  host::handed_file.clear();
  if (!measured) return refuse(measured.error());
  host::web_host.session.type_block(
      std::vector<host::Input>(measured->keys.begin(), measured->keys.end()), measured->source);
  host::web_host.menu_waits = false;
  host::message.clear();
  return 1;
}

// The present design as a Touchstone file, as --save writes it; empty
// before there are points. Points left out are named in the message.
EMSCRIPTEN_KEEPALIVE const char* smithcalc_web_design() {
  const host::DesignRecord& design = host::web_host.session.design();
  const host::OutputText out = host::design_touchstone(
      host::design_sweep(design),
      host::design_description(design, "smithcalc design", host::normalising_impedance(),
                               host::time_now_text()));
  host::message = out.notice;
  host::design_text = out.text;
  return host::design_text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* smithcalc_web_message() { return host::message.c_str(); }

// The page saved the screen as `name` (malloc'd by the page, freed here).
EMSCRIPTEN_KEEPALIVE void smithcalc_web_picture_saved(char* name) {
  host::web_host.picture_saved(name);
  std::free(name);
}

// The colour numbers of the screen, for the Print Screen picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* smithcalc_web_screen() {
  return &platform::screen.pixels[0][0];
}

}  // extern "C"

int main() {
  host::resume_stored_session();
  host::running = true;
  const int status = host::web_host.session.run();
  host::running = false;
  // The last screen (the stop notice) stays on the page.
  host::web_host.present();
  smithcalc_page_ended(status);
  return 0;
}
