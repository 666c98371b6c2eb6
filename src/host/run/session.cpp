/*
 * Runs the calculator from a reset state or a restored copy; a normal return gives exit_ok, a
 * RunEnded its own status.
 */
#include "host/run/session.h"

#include "menu/main_menu.h"
#include "platform/host.h"
#include "state/start_up.h"

namespace host {
namespace {

int run_under(platform::Host& host, void (*enter)()) {
  platform::set_host(&host);
  int status = platform::exit_ok;
  try {
    enter();
  } catch (const platform::RunEnded& ended) {
    status = ended.status;
  }
  platform::set_host(nullptr);
  return status;
}

}  // namespace

int run_program(platform::Host& host, const std::function<void()>& type_ahead) {
  platform::reset();
  // Installed before the keys are typed, so that type_ahead already runs under this host;
  // run_under sets it again.
  platform::set_host(&host);
  if (type_ahead) type_ahead();
  return run_under(host, [] { smith::start_up(); });
}

int resume_program(platform::Host& host, const ProgramCopy& copy) {
  restore_program(copy);
  return run_under(host, [] { smith::main_menu(); });
}

}  // namespace host
