// Closing a window the way a window manager's close button does. Apart from
// the tests because Xlib's macros (None, Status, ...) clash with GoogleTest.
#pragma once

#include <string>

namespace host_testing {

bool ask_window_to_close(const std::string& display, unsigned long window);

}  // namespace host_testing
