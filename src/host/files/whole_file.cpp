#include "host/files/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "host/files/mapped_file.h"
#include "host/files/output_file.h"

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
      released_(std::exchange(other.released_, 0)),
      watch_(std::exchange(other.watch_, -1)) {}

WholeFile& WholeFile::operator=(WholeFile&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  std::swap(released_, other.released_);
  std::swap(watch_, other.watch_);
  return *this;
}

WholeFile::~WholeFile() {
  if (watch_ >= 0)
    unmap_watched(data_, capacity_, watch_);
  else if (data_)
    munmap(data_, capacity_);
}

bool WholeFile::cut_short() const { return watch_ >= 0 && mapping_cut_short(watch_); }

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

Result<WholeFile> read_whole_file(const std::string& path, int stop_fd, const ReadLimit& limit,
                                  Reading reading) {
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
  if (regular && reading == Reading::mapped && info.st_size > 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    if (const auto mapping = map_watched(file.fd, size)) {
      whole.data_ = mapping->data;
      whole.size_ = whole.capacity_ = size;
      whole.watch_ = mapping->watch;
      return whole;
    }
  }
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

namespace {

// The temporary's ending; see temporary_name.
constexpr std::string_view temporary_suffix = ".smithcalc-new";

// FNV-1a: the same name gives the same temporary in every run.
std::uint64_t name_hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The temporary beside the file `name` in `dir`: one name for each file, so
// that what a run killed while writing left behind is taken over, and
// renamed away, by the next save to the same place. A name that leaves no
// room for the ending gives way to its start and a hash of the whole.
std::string temporary_name(const std::filesystem::path& dir, const std::string& name) {
  const long most = pathconf(dir.c_str(), _PC_NAME_MAX);
  const std::size_t room = most > 0 ? static_cast<std::size_t>(most) : 255;
  const std::string whole = "." + name + std::string(temporary_suffix);
  if (whole.size() <= room) return whole;
  char hash[24];
  std::snprintf(hash, sizeof hash, ".%016llx", static_cast<unsigned long long>(name_hash(name)));
  std::size_t keep = room - 1 - std::strlen(hash) - temporary_suffix.size();
  // Not in the middle of a UTF-8 character.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + hash + std::string(temporary_suffix);
}

// The temporary, opened for this save alone and emptied: another run saving
// to the same place holds its lock; what a killed run left is taken over.
Result<int> open_temporary(const std::string& path) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Not through a link, and not waiting for a FIFO put in its place.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return Failure{std::strerror(errno)};
    struct stat held {
    }, named{};
    if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      ::close(fd);
      return Failure{path + " is in the way"};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return Failure{error == EWOULDBLOCK ? "another run is writing it" : std::strerror(error)};
    }
    // Still the file of that name, not the one another save has just
    // renamed into place (and so freed): only then may it be emptied.
    if (stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      if (ftruncate(fd, 0) == 0) return fd;
      const int error = errno;
      ::close(fd);
      return Failure{std::strerror(error)};
    }
    ::close(fd);
  }
  return Failure{path + " keeps changing"};
}

// The rename on the disk too. A directory that cannot be opened or a file
// system that cannot sync one leaves the rename as safe as it makes it.
Result<void> sync_directory(const std::filesystem::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  const int result = fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL && error != EROFS) return Failure{std::strerror(error)};
  return {};
}

}  // namespace

Result<void> write_whole_file(const std::string& path, std::string_view bytes) {
  // What the rename replaces: a link is followed to its file; a device, a
  // pipe or a directory is refused, since a plain file would take its place
  // (as root even that of /dev/null).
  struct stat old {};
  const bool replaces = stat(path.c_str(), &old) == 0;
  if (replaces && !S_ISREG(old.st_mode)) return Failure{"not a regular file"};
  std::filesystem::path target = path;
  if (replaces) {
    // DELIBERATE: a file the user could not write is left alone, though the
    // rename in its directory could replace it.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return Failure{std::strerror(errno)};
    std::error_code error;
    const auto real = std::filesystem::canonical(path, error);
    if (!error) target = real;
  }
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const std::string temporary = (dir / temporary_name(dir, target.filename().string())).string();
  const auto opened = open_temporary(temporary);
  if (!opened) return Failure{opened.error()};
  const int fd = *opened;
  // The replaced file's owner, where this user may give it, and its mode
  // (after the owner: a change of owner drops set-ID bits); a new file
  // gets the mode open(2) would give it.
  mode_t mode = old.st_mode & 07777;
  if (replaces) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int group_only = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int failure = 0;
  bool ok = fchmod(fd, mode) == 0 || (failure = errno, false);
  ok = ok && write_all(fd, bytes, failure);
  // On the disk before the name moves, so that after a power cut the file
  // holds the old content or the new.
  ok = ok && (fsync(fd) == 0 || (failure = errno, false));
  // Renamed while the lock is held: no other save empties it first.
  ok = ok && (std::rename(temporary.c_str(), target.c_str()) == 0 || (failure = errno, false));
  if (!ok) unlink(temporary.c_str());
  ::close(fd);
  if (!ok) return Failure{std::strerror(failure)};
  return sync_directory(dir);
}

}  // namespace host
