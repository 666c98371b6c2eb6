// smithcalc-window: the calculator in an SDL window; smithcalc starts it.
#include "host/command_line/command_line.h"
#include "host/os/stop_signals.h"
#include "host/window/window_host.h"

int main(int argc, char** argv) {
  host::catch_stop_signals();
  return host::run_command_line(argc, argv, host::run_window);
}
