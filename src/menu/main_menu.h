// The main menu and the printer switch.
#pragma once

namespace smith {

[[noreturn]] void main_menu();
void toggle_printer();

}  // namespace smith
