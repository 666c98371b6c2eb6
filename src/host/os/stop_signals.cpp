#include "host/os/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/keys/key_table.h"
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

void watch_stop_signals(const std::function<void()>& woken) {
  const int fd = wake_pipe[0];
  if (fd < 0) return;
  sigset_t stops;
  sigemptyset(&stops);
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&stops, number);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, -1) < 0 && errno != EINTR) return;
    char bytes[16];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    woken();
  }
}

bool wait_unless_stopped(int fd, short events) {
  if (pending != 0) return false;
  pollfd waits[2] = {{wake_pipe[0], POLLIN, 0}, {fd, events, 0}};
  // The signal breaks the poll off; the timeout covers one that came just
  // before it, when the window's thread has taken the pipe's byte.
  poll(waits, 2, 100);
  return pending == 0;
}

bool stop_or_break(std::optional<platform::WaitKind> waiting) {
  const int number = pending;
  if (number == 0) return false;
  if (number == SIGINT && waiting && *waiting != platform::WaitKind::key &&
      !platform::key_waiting()) {
    pending = 0;
    // The signal is answered: the pipe wakes no writer any more.
    char bytes[16];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    return true;
  }
  platform::end_run(128 + number);
}

platform::Key break_key() { return key_by_name("C")->ctrl; }

}  // namespace host
