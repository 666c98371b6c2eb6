// The line printer and the console bell.
#pragma once

#include <string_view>

namespace platform {

// Sends one line; the line end (CR LF) is added here.
void send_to_printer(std::string_view text);
void ring_bell();

}  // namespace platform
