#include "host/files/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace host {
namespace {

// What a pipe or a device is read in at first.
constexpr std::size_t first_capacity = std::size_t{64} << 10;

std::size_t page_size() {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

Failure cannot_read(int reason) {
  return Failure{std::string("cannot be read: ") + std::strerror(reason)};
}

Failure stopped() { return Failure{"was not read to its end: a stop signal came"}; }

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

}  // namespace

std::string larger_than(const ReadLimit& limit) {
  return "is larger than " + std::string(limit.text) + ", the most that is read of a file";
}

WholeFile::WholeFile(WholeFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      released_(std::exchange(other.released_, 0)) {}

WholeFile& WholeFile::operator=(WholeFile&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  std::swap(released_, other.released_);
  return *this;
}

WholeFile::~WholeFile() {
  if (data_) munmap(data_, capacity_);
}

void WholeFile::release_before(std::size_t offset) {
  const std::size_t end = std::min(offset, size_) / page_size() * page_size();
  if (end <= released_) return;
  madvise(data_ + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

// Anonymous memory of its own, so that a part can go back to the system
// and a larger one can take its pages along without copying them.
bool WholeFile::grow(std::size_t capacity) {
  capacity = (capacity + page_size() - 1) / page_size() * page_size();
#if defined(MREMAP_MAYMOVE)
  if (data_) {
    void* const moved = mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (moved != MAP_FAILED) {
      data_ = static_cast<char*>(moved);
      capacity_ = capacity;
      return true;
    }
  }
#endif
  void* const fresh =
      mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (fresh == MAP_FAILED) return false;
#if defined(MADV_HUGEPAGE)
  // Large pages: a measurement of many megabytes costs a fault for each
  // 2 MB, not each 4 KB, as it is read in.
  madvise(fresh, capacity, MADV_HUGEPAGE);
#endif
  if (data_) {
    std::memcpy(fresh, data_, size_);
    munmap(data_, capacity_);
  }
  data_ = static_cast<char*>(fresh);
  capacity_ = capacity;
  return true;
}

Result<WholeFile> read_whole_file(const std::string& path, int stop_fd, const ReadLimit& limit) {
  const auto too_large = [&limit] { return Failure{larger_than(limit)}; };
  const bool standard_input = path == "-";
  // Not blocking: a FIFO opens at once, without waiting for its writer.
  const Descriptor file{standard_input
                            ? STDIN_FILENO
                            : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK),
                        !standard_input};
  if (file.fd < 0) return cannot_read(errno);
  struct stat info {};
  if (fstat(file.fd, &info) != 0) return cannot_read(errno);
  const bool regular = S_ISREG(info.st_mode);
  std::size_t capacity = first_capacity;
  if (regular) {
    if (static_cast<unsigned long long>(info.st_size) > limit.bytes) return too_large();
    // One byte more than its size: a file that grows is seen growing.
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  }
  WholeFile whole;
  if (!whole.grow(capacity)) return cannot_read(ENOMEM);
  for (;;) {
    if (whole.size_ == whole.capacity_) {
      if (whole.size_ > limit.bytes) return too_large();
      if (!whole.grow(std::min(2 * whole.capacity_, limit.bytes + 1))) return cannot_read(ENOMEM);
    }
    if (!regular && !readable(file.fd, stop_fd)) return stopped();
    const ssize_t got = read(file.fd, whole.data_ + whole.size_, whole.capacity_ - whole.size_);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got < 0) return cannot_read(errno);
    if (got == 0) break;
    whole.size_ += static_cast<std::size_t>(got);
  }
  if (whole.size_ > limit.bytes) return too_large();
  return whole;
}

}  // namespace host
