#include "host/window/signal_events.h"

#include <SDL.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "host/os/stop_signals.h"

namespace host {

// The thread sleeps in poll() on the handler's pipe and pushes an event for
// every byte that arrives.
void wake_on_stop_signals() {
  const int fd = stop_signal_fd();
  const Uint32 wake_event = SDL_RegisterEvents(1);
  if (fd < 0 || wake_event == static_cast<Uint32>(-1)) return;
  std::thread([fd, wake_event] {
    // The signals are the main thread's to take, so that they break off
    // its system calls.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&stops, number);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    for (;;) {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, -1) < 0 && errno != EINTR) return;
      char bytes[16];
      while (read(fd, bytes, sizeof bytes) > 0) {
      }
      SDL_Event event{};
      event.type = wake_event;
      SDL_PushEvent(&event);
    }
  }).detach();
}

}  // namespace host
