/*
 * Forwards printer lines and the bell straight to the host, keeping no state.
 */
#include "platform/printer.h"

#include <string>

#include "platform/host.h"

namespace platform {

void send_to_printer(std::string_view text) {
  std::string bytes(text);
  bytes += "\r\n";
  host().printer_output(bytes);
}

void ring_bell() { host().bell(); }

}  // namespace platform
