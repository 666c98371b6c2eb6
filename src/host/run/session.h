// Running the calculator once under a host: the one start of a run that
// every host and every test goes through.
#pragma once

#include <functional>

#include "platform/host.h"

namespace host {

// Runs the program from a fresh state until it ends; returns the exit status.
// `type_ahead` fills the key buffer before the program starts.
int run_program(platform::Host& host, const std::function<void()>& type_ahead = {});

}  // namespace host
