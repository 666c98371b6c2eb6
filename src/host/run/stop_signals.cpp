#include "host/run/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/run/key_table.h"
#include "platform/host.h"

namespace host {
namespace {

volatile std::sig_atomic_t pending = 0;
int wake_pipe[2] = {-1, -1};

extern "C" void note_signal(int number) {
  pending = number;
  const int saved = errno;
  const char byte = 1;
  // Non-blocking: a full pipe wakes the host just as well.
  [[maybe_unused]] const ssize_t ignored = write(wake_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void catch_stop_signals() {
  std::signal(SIGPIPE, SIG_IGN);
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a write blocked on a pipe nobody reads returns, so that
  // the signal can end the run.
  action.sa_flags = 0;
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
}

int stop_signal() { return pending; }

int stop_signal_fd() { return wake_pipe[0]; }

bool stop_or_break(std::optional<platform::WaitKind> waiting) {
  const int number = pending;
  if (number == 0) return false;
  if (number == SIGINT && waiting && *waiting != platform::WaitKind::key &&
      !platform::key_waiting()) {
    pending = 0;
    return true;
  }
  platform::end_run(128 + number);
}

platform::Key break_key() { return key_by_name("C")->ctrl; }

}  // namespace host
