#include "host/os/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/os/large_memory.h"
#include "host/os/stop_signals.h"

namespace host {
namespace {

// What a pipe or a device is read in at first.
constexpr std::size_t first_capacity = std::size_t{64} << 10;
// The buffer FileLines reads through: well within the processor's cache,
// and far above any line of a measurement.
constexpr std::size_t line_run_capacity = std::size_t{32} << 10;

Error cannot_read(int reason) {
  return Error::io(std::string("cannot be read: ") + std::strerror(reason), reason);
}

Error stopped() {
  return Error::stopped("was not read to its end: a stop signal came", stop_signal());
}

// Closes what it opened, never standard input.
struct Descriptor {
  int fd;
  bool owned;
  Descriptor(int file, bool own) : fd(file), owned(own) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (owned && fd >= 0) close(fd);
  }
};

// Waits until `fd` can be read (or is at its end), or `stop_fd` is
// readable; false for the stop.
bool readable(int fd, int stop_fd) {
  pollfd waits[2] = {{fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
  for (;;) {
    waits[0].revents = waits[1].revents = 0;
    const int ready = poll(waits, stop_fd >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno != EINTR) return true;  // the read says what is wrong
    if (waits[1].revents != 0) return false;
    if (waits[0].revents != 0) return true;
  }
}

struct Opened {
  int fd;
  bool owned;
  bool regular;
  std::size_t size;  // of a regular file, else 0
};

Result<Opened> open_input(const std::string& path, const ReadLimit& limit) {
  const bool standard_input = path == "-";
  // Not blocking: a FIFO opens at once, without waiting for its writer.
  const int fd = standard_input ? STDIN_FILENO
                                : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return cannot_read(errno);
  Descriptor file{fd, !standard_input};
  struct stat info {};
  if (fstat(fd, &info) != 0) return cannot_read(errno);
  const bool regular = S_ISREG(info.st_mode);
  if (regular && static_cast<unsigned long long>(info.st_size) > limit.bytes)
    return Failure{larger_than(limit)};
  file.fd = -1;  // the caller's now
  return Opened{fd, !standard_input, regular,
                regular ? static_cast<std::size_t>(info.st_size) : std::size_t{0}};
}

}  // namespace

std::string larger_than(const ReadLimit& limit) {
  return "is larger than " + std::string(limit.text) + ", the most that is read of a file";
}

WholeFile::WholeFile(WholeFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

WholeFile& WholeFile::operator=(WholeFile&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  return *this;
}

WholeFile::~WholeFile() { free_large(data_, capacity_); }

bool WholeFile::grow(std::size_t capacity) {
  char* const grown = grow_large(data_, size_, capacity_, capacity);
  if (!grown) return false;
  data_ = grown;
  capacity_ = capacity;
  return true;
}

Result<std::size_t> WholeFile::read_more(int fd, bool regular, int stop_fd,
                                         const ReadLimit& limit) {
  for (;;) {
    if (size_ == capacity_ && !grow(std::min(2 * capacity_, limit.bytes + 1)))
      return cannot_read(ENOMEM);
    if (!regular && !readable(fd, stop_fd)) return stopped();
    const ssize_t got = read(fd, data_ + size_, capacity_ - size_);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got < 0) return cannot_read(errno);
    size_ += static_cast<std::size_t>(got);
    return static_cast<std::size_t>(got);
  }
}

Result<WholeFile> read_whole_file(const std::string& path, int stop_fd, const ReadLimit& limit) {
  TRY_ASSIGN(opened, open_input(path, limit));
  const Descriptor file{opened->fd, opened->owned};
  const bool regular = opened->regular;
  // One byte more than its size: a file that grows is seen growing.
  const std::size_t capacity = regular ? opened->size + 1 : first_capacity;
  WholeFile whole;
  if (!whole.grow(capacity)) return cannot_read(ENOMEM);
  for (;;) {
    TRY_ASSIGN(got, whole.read_more(file.fd, regular, stop_fd, limit));
    if (whole.size_ > limit.bytes) return Failure{larger_than(limit)};
    if (*got == 0) return whole;
  }
}

Result<FileLines> FileLines::open(const std::string& path, int stop_fd, const ReadLimit& limit) {
  TRY_ASSIGN(opened, open_input(path, limit));
  FileLines lines{opened->fd, opened->owned, opened->regular, opened->size, stop_fd, limit};
  if (!lines.buffer_.grow(line_run_capacity)) return cannot_read(ENOMEM);
  return lines;
}

FileLines::FileLines(FileLines&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(other.owned_),
      regular_(other.regular_),
      size_(other.size_),
      stop_fd_(other.stop_fd_),
      limit_(other.limit_),
      buffer_(std::move(other.buffer_)),
      taken_(other.taken_),
      read_(other.read_),
      ended_(other.ended_) {}

FileLines::~FileLines() {
  if (owned_ && fd_ >= 0) close(fd_);
}

Result<bool> FileLines::next(std::string_view& lines) {
  if (ended_) return false;
  WholeFile& b = buffer_;
  // What follows the last run's newline moves to the front.
  std::memmove(b.data_, b.data_ + taken_, b.size_ - taken_);
  b.size_ -= taken_;
  taken_ = 0;
  std::size_t searched = b.size_;  // no newline there
  for (;;) {
    TRY_ASSIGN(got, b.read_more(fd_, regular_, stop_fd_, limit_));
    read_ += *got;
    if (read_ > limit_.bytes) return Failure{larger_than(limit_)};
    if (*got == 0) {
      ended_ = true;
      lines = {b.data_, b.size_};
      return true;
    }
    // The last newline of what came, or more is read: a line is never cut.
    // From the end back: the last newline is within a line of it.
    const std::size_t last = std::string_view(b.data_ + searched, b.size_ - searched).rfind('\n');
    if (last != std::string_view::npos) {
      const std::size_t length = searched + last;
      taken_ = length + 1;
      lines = {b.data_, length};
      return true;
    }
    searched = b.size_;
  }
}

}  // namespace host
