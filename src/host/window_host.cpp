/*
 * Refuses to run a window: reports why on standard error and returns status 1.
 */
#include "host/window_host.h"

#include <cstdio>

namespace host {

int run_window(const Options&, const std::vector<platform::Key>&) {
  std::fputs("Illegal function call\nsmithcalc: the window is not built yet; try --headless\n",
             stderr);
  return 1;
}

}  // namespace host
