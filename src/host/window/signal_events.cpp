#include "host/window/signal_events.h"

#include <SDL.h>

#include <thread>

#include "host/os/stop_signals.h"

namespace host {

// The thread sleeps on the stop signals and pushes an event each time some
// come.
void wake_on_stop_signals() {
  const Uint32 wake_event = SDL_RegisterEvents(1);
  if (stop_signal_fd() < 0 || wake_event == static_cast<Uint32>(-1)) return;
  std::thread([wake_event] {
    watch_stop_signals([wake_event] {
      SDL_Event event{};
      event.type = wake_event;
      SDL_PushEvent(&event);
    });
  }).detach();
}

}  // namespace host
