// The window host: SDL2 window, keyboard, bell through the sound device.
#pragma once

#include <vector>

#include "host/command_line/options.h"
#include "host/run/key_notation.h"

namespace host {

// Runs the program in a window; returns the exit status.
int run_window(const Options& options, const std::vector<Input>& type_ahead);

}  // namespace host
