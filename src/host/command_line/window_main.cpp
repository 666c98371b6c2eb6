// smithcalc-window: the calculator in an SDL window; smithcalc starts it.
#include "host/command_line/command_line.h"
#include "host/command_line/options.h"
#include "host/run/stop_signals.h"
#include "host/window/window_host.h"

namespace {

int run_window(const host::Options& options, const host::TypedAhead& typed) {
  return host::run_window({.scale = options.scale,
                           .printer_path = options.printer_path,
                           .record_path = options.record_path,
                           .save_path = options.save_path},
                          typed);
}

}  // namespace

int main(int argc, char** argv) {
  host::catch_stop_signals();
  return host::run_command_line(argc, argv, run_window);
}
