#include "platform/host.h"

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {
namespace {

// Until a host is set nothing can be waited for: the run ends.
class NoHost final : public Host {
 public:
  void wait_for_input(WaitKind, WaitPlace) override {}
  void printer_output(std::string_view) override {}
  void bell() override {}
};

NoHost no_host;
Host* current = &no_host;

}  // namespace

void set_host(Host* h) { current = h ? h : &no_host; }
Host& host() { return *current; }

void end_run(int status) { throw RunEnded{status}; }

void reset() {
  clear_screen();
  screen.cursor_visible = false;
  clear_keys();
}

}  // namespace platform
