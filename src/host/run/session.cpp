#include "host/run/session.h"

#include "platform/host.h"
#include "state/start_up.h"

namespace host {

int run_program(platform::Host& host, const std::function<void()>& type_ahead) {
  platform::reset();
  platform::set_host(&host);
  if (type_ahead) type_ahead();
  int status = platform::exit_ok;
  try {
    smith::start_up();
  } catch (const platform::RunEnded& ended) {
    status = ended.status;
  }
  platform::set_host(nullptr);
  return status;
}

}  // namespace host
