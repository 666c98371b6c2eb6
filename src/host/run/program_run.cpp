/*
 * Starts the calculator from a reset state or a restored copy and turns its end into an exit
 * status. Both ways end in one wrapper that installs the host, enters the program and removes the
 * host again. A copy is restored before its menu's operation is entered, because that operation
 * draws from the restored state.
 */
#include "host/run/program_run.h"

#include "loads/result_table.h"
#include "menu/main_menu.h"
#include "menu/start_up.h"
#include "platform/host.h"
#include "sections/section_menu.h"

namespace host {
namespace {

// Only RunEnded becomes a status here. The undo session's Restart passes through to its own loop,
// leaving the host set until the next start replaces it.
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

// Into the program at a menu's wait: the operation whose loop holds that
// wait, then the main menu, where each of them returns.
void enter_at_main_menu() { smith::main_menu(); }
void enter_at_section_menu() {
  smith::match_impedances();
  smith::main_menu();
}
void enter_at_review() {
  smith::review_results();
  smith::main_menu();
}

}  // namespace

int run_program(platform::Host& host, const std::function<void()>& type_ahead) {
  platform::reset();
  platform::set_host(&host);
  if (type_ahead) type_ahead();
  return run_under(host, [] { smith::start_up(); });
}

int resume_program(platform::Host& host, const ProgramCopy& copy) {
  restore_program(copy);
  switch (copy.place) {
    case platform::WaitPlace::section_menu: return run_under(host, enter_at_section_menu);
    case platform::WaitPlace::review: return run_under(host, enter_at_review);
    case platform::WaitPlace::main_menu:
    case platform::WaitPlace::other: break;
  }
  return run_under(host, enter_at_main_menu);
}

}  // namespace host
