// Stop signals (stop_signals.h) as SDL events: SDL_WaitEvent sleeps on the
// display's connection alone, and a signal handler may not call SDL.
#pragma once

namespace host {

// Starts a thread that turns each stop signal into an SDL event of a type
// of its own, which wakes the host's event wait; the host then looks at
// stop_signal(). After SDL_Init; the thread is left to the end of the process.
void wake_on_stop_signals();

}  // namespace host
