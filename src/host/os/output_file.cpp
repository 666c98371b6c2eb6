#include "host/os/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/os/stop_signals.h"

namespace host {
namespace {

// A system call broken off by a stop signal is not a fault of the file:
// the run is about to end, and the host ends it at the next chance.
bool stopped(int error) { return error == EINTR && stop_signal() != 0; }

bool is_fifo(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

int standard_output_fd() { return STDOUT_FILENO; }

bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    error = written < 0 ? errno : EIO;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      if (wait_unless_stopped(fd, POLLOUT)) continue;
      error = EINTR;
    }
    if (error == EINTR && !stopped(error)) continue;
    return false;
  }
  return true;
}

void OutputWarning::failed(std::string_view reason) {
  if (told_) return;
  told_ = true;
  const std::string warning = "cannot write " + what_ + ": " + std::string(reason);
  std::fprintf(stderr, "smithcalc: %s; the run goes on\n", warning.c_str());
  if (listener_) listener_(warning);
}

OutputFile::OutputFile(std::string path, const std::string& what, Start start)
    : path_(std::move(path)),
      start_(start),
      warning_(what + (path_ == standard_output ? " on standard output" : " " + path_)) {}

// Never blocks past a stop signal: a FIFO is opened without blocking, and
// its first opening waits for a reader in steps that a stop signal ends
// (a blocking open would begin again at the next key).
// DELIBERATE: the run stands still until a FIFO's first reader comes, so
// that a reader started after the program misses nothing; opened again
// after a fault, a FIFO whose reader left fails at once: it must not hold
// the run until another comes.
bool OutputFile::open() {
  if (path_ == standard_output) {
    // A descriptor of its own, so that closing the file leaves standard
    // output open; the bytes go out as they are written, as to a file.
    fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    regular_ = false;  // nothing to begin anew when a file behind it is removed
    opened_before_ = true;
    return fd_ >= 0;
  }
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
  flags |= start_ == Start::append || opened_before_ ? O_APPEND : O_TRUNC;
  for (;;) {
    fd_ = ::open(path_.c_str(), flags, 0666);
    if (fd_ >= 0 || errno != ENXIO || opened_before_ || !is_fifo(path_)) break;
    if (!wait_unless_stopped(-1, 0)) {
      errno = EINTR;  // told as stopped
      return false;
    }
  }
  if (fd_ < 0) return false;
  struct stat info {};
  const bool known = fstat(fd_, &info) == 0;
  if (!known || !S_ISFIFO(info.st_mode)) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  regular_ = known && S_ISREG(info.st_mode);
  opened_before_ = true;
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  written_to_ = true;
  if (fd_ < 0 && !open()) {
    if (!stopped(errno)) warning_.failed(std::strerror(errno));
    return false;
  }
  int error = 0;
  if (!write_all(fd_, bytes, error)) {
    if (stopped(error)) return false;
    close();
    warning_.failed(std::strerror(error));
    return false;
  }
  // Writes to a removed file succeed and reach nobody: the file is begun
  // anew with these bytes. Only a plain file can be removed so (a device or
  // a pipe is asked nothing: a printer to /dev/null made two calls a line).
  struct stat info {};
  if (regular_ && fstat(fd_, &info) == 0 && info.st_nlink == 0) {
    close();
    warning_.failed("it was removed while open; a new one is begun");
    if (!open() || !write_all(fd_, bytes, error)) {
      close();
      return false;
    }
  }
  return true;
}

void OutputFile::close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  fd_ = -1;
  // Some file systems report a lost write only here.
  if (result != 0 && errno != EINTR) warning_.failed(std::strerror(errno));
}

}  // namespace host
