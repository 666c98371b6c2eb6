// The command line of smithcalc and smithcalc-window.
#pragma once

#include <vector>

#include "host/command_line/options.h"
#include "host/run/typed_ahead.h"
#include "host/window/window_host.h"

namespace host {

using WindowRunner = int (*)(const WindowSettings&, const TypedAhead&);

// Checks the options and runs the headless host, or the window through
// `run_window`; with no `run_window` the window program is started in this
// process's place. Returns the exit status.
int run_command_line(int argc, char** argv, WindowRunner run_window);

}  // namespace host
