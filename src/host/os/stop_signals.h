// SIGTERM, SIGHUP and SIGINT (a kill, a closed terminal, Ctrl-C in it) stop
// the run at the next point where the host has control, with every output
// file complete, and status 128 + the signal. The handler only notes the
// signal; the hosts look at it where they wait for keys and where they
// write.
#pragma once

#include <functional>
#include <optional>

#include "platform/keyboard.h"

namespace host {

// Installs the handlers and ignores SIGPIPE (a reader that left is a failed
// write, not the end of the run). Called once by the programs' main.
void catch_stop_signals();

// The signal that asks the run to stop, or 0.
int stop_signal();

// Readable once a stop signal has come, for a host that sleeps where a
// signal does not wake it (SDL_WaitEvent). -1 before catch_stop_signals.
int stop_signal_fd();

// For a thread of its own that wakes a host which sleeps where a signal
// does not wake it: keeps the stop signals off this thread, so that they
// break off the main thread's system calls, and calls `woken` each time
// some come. Returns only if the waiting fails.
void watch_stop_signals(const std::function<void()>& woken);

// For a writer that must wait (a FIFO nobody reads yet, or one whose pipe
// is full): sleeps until `fd` is ready for `events` (a file descriptor of -1:
// for a tenth of a second), or a stop signal comes. False at once when one
// is pending: the writer then gives up, and the host ends the run.
bool wait_unless_stopped(int fd, short events);

// Called by a host when it gets control with a stop signal pending (see
// stop_signal): ends the run with 128 + the signal, except that SIGINT
// while the program waits in a typed line with no key queued is the Ctrl-C
// key there, as a terminal's interrupt is; then it returns true and the host
// types {Ctrl-C} itself. `waiting` is empty where the program does not wait.
bool stop_or_break(std::optional<platform::WaitKind> waiting = std::nullopt);

// The Ctrl-C key, as the keyboard gives it.
platform::Key break_key();

}  // namespace host
