// smithcalc-window: the calculator in an SDL window; smithcalc starts it.
#include "host/command_line/command_line.h"
#include "host/window/window_host.h"

int main(int argc, char** argv) { return host::run_command_line(argc, argv, host::run_window); }
