// The window host: SDL2 window, keyboard, bell through the sound device.
#pragma once

#include <string>

#include "host/run/typed_ahead.h"

namespace host {

// What the window takes from the command line.
struct WindowSettings {
  int scale = 2;  // whole-number zoom of the 640x480 screen
  std::string printer_path;
  std::string record_path;  // empty: no recording
  std::string save_path;    // empty: the design is not written out
};

// Runs the program in a window; returns the exit status.
int run_window(const WindowSettings& settings, const TypedAhead& typed);

}  // namespace host
