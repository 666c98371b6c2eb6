// From launch to the main menu.
#pragma once

namespace smith {

[[noreturn]] void start_up();
void set_defaults();

}  // namespace smith
