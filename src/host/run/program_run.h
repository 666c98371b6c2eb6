// Running the calculator once under a host: the one start of a run, from
// launch or from a copy, that the undo session and the tests go through.
#pragma once

#include <functional>

#include "host/run/program_copy.h"
#include "platform/host.h"

namespace host {

// Runs the program from a fresh state until it ends; returns the exit status.
// `type_ahead` fills the key buffer before the program starts.
int run_program(platform::Host& host, const std::function<void()>& type_ahead = {});
// Runs the program from a copy taken at the wait of a menu: the copy is
// restored and the menu's operation entered, which draws its screen again.
// That drawing depends on nothing but the record, yet the host restores the
// copy once more at the first wait, so that what follows depends on the
// copy alone.
int resume_program(platform::Host& host, const ProgramCopy& copy);

}  // namespace host
