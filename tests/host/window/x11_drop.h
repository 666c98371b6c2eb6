// Dropping files on a window the way a file manager does: the XDND
// protocol, spoken by a window of our own. Apart from the tests because
// Xlib's macros clash with GoogleTest.
#pragma once

#include <string>

namespace host_testing {

// Drops the files of `uri_list` ("file:///path\r\n" lines) on `window`.
// Empty on success, else what went wrong.
std::string drop_on_window(const std::string& display, unsigned long window,
                           const std::string& uri_list);

}  // namespace host_testing
