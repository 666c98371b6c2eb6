// Running the calculator once under a host: the one start of a run that
// every host and every test goes through.
#pragma once

#include <functional>

#include "host/run/program_copy.h"
#include "platform/host.h"

namespace host {

// Runs the program from a fresh state until it ends; returns the exit status.
// `type_ahead` fills the key buffer before the program starts.
int run_program(platform::Host& host, const std::function<void()>& type_ahead = {});
// Runs the program from a copy taken at its main menu's wait: the copy is
// restored and the menu entered, which draws it again. The drawing depends
// on the colour at the menu's loop top, which the copy does not hold (the
// program always leaves 7 there today), so the host restores the copy once
// more at the first wait and the result depends on nothing else.
int resume_program(platform::Host& host, const ProgramCopy& copy);

}  // namespace host
