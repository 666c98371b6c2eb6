// From launch to the main menu.
#pragma once

namespace smith {

[[noreturn]] void start_up();
// The whole calculator as at launch, then the start-up's settings and
// defaults: what start_up does before it enters the main menu. Hosts and
// tests start every run through here.
void new_run();
void set_defaults();

}  // namespace smith
