#include "host/window/library_hooks.h"

#include <cstdio>
#include <cstdlib>
#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>
#define SMITHCALC_HAVE_ALSA 1
#endif

#include "host/os/library_function.h"
#include "platform/host.h"

namespace host {
namespace {

#ifdef SMITHCALC_HAVE_ALSA
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}
#endif

// Xlib ends the process when the connection to the display breaks; this
// says so in the program's words first. The output files hold every line
// and key already, as each is written at once.
extern "C" int display_lost(void*) {
  std::fputs("smithcalc: the display went away; the run ends\n", stderr);
  std::_Exit(platform::exit_screen_failed);
}

}  // namespace

// DELIBERATE: no messages of the sound library. SDL loads libasound when
// it looks for a sound device, and libasound prints its own diagnostics to
// standard error (ten lines on a machine without a sound card) unless the
// program gives it an error handler. The library is loaded here the way
// SDL loads it, so both share the one handler, and the package need not
// depend on it.
void quiet_sound_library() {
#ifdef SMITHCALC_HAVE_ALSA
  static bool done = false;
  if (done) return;
  done = true;
  // Without ALSA nothing is to be quietened; kept loaded for SDL otherwise.
  if (const auto set_handler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
          library_function("libasound.so.2", "snd_lib_error_set_handler", Loading::load)))
    set_handler(drop_alsa_message);
#endif
}

// Xlib, when SDL shows the window through it (loaded by SDL, so looked up).
void catch_lost_display() {
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(
          library_function("libX11.so.6", "XSetIOErrorHandler", Loading::if_loaded)))
    set(display_lost);
}

}  // namespace host
