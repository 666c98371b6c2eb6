// The window host: SDL2 window, keyboard, bell through the sound device.
#pragma once

#include <vector>

#include "host/command_line/options.h"
#include "host/run/typed_ahead.h"

namespace host {

// Runs the program in a window; returns the exit status.
int run_window(const Options& options, const TypedAhead& typed);

}  // namespace host
