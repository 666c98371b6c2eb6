// smithcalc: the headless host, or the window program started in its place.
// The window lives in a program of its own so that headless runs, scripts
// and tests never load SDL and the libraries it brings along.
#include "host/command_line/command_line.h"
#include "host/os/stop_signals.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
  host::catch_stop_signals();
  // Only a picture reads the pixels here (png_snapshot flushes them first).
  platform::set_pixel_drawing(platform::PixelDrawing::deferred);
  return host::run_command_line(argc, argv, nullptr);
}
