// Writing a file whole (write_whole_file, whole_file.h): beside it first,
// then renamed into its place. Apart from the reading, which the page
// needs: the page writes no file, and std::filesystem brings the
// environment and the locales into it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "host/os/output_file.h"
#include "host/os/whole_file.h"

namespace host {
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
  std::string whole = "." + name + std::string(temporary_suffix);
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

// write_whole_file with the bytes given by `write` to the temporary's
// descriptor: true when they all reached it; false with errno's reason in
// `error`, or with `error` 0 when there was nothing to write after all
// (the file is then left as it was).
using Writer = std::function<bool(int fd, int& error)>;

Result<bool> write_whole_file_with(const std::string& path, const Writer& write) {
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
  TRY_ASSIGN(opened, open_temporary(temporary));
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
  ok = ok && write(fd, failure);
  // On the disk before the name moves, so that after a power cut the file
  // holds the old content or the new.
  ok = ok && (fsync(fd) == 0 || (failure = errno, false));
  // Renamed while the lock is held: no other save empties it first.
  ok = ok && (std::rename(temporary.c_str(), target.c_str()) == 0 || (failure = errno, false));
  if (!ok) unlink(temporary.c_str());
  ::close(fd);
  if (!ok && failure == 0) return false;
  if (!ok) return Failure{std::strerror(failure)};
  if (const auto synced = sync_directory(dir); !synced) return Failure{synced.error()};
  return true;
}

}  // namespace

Result<void> write_whole_file(const std::string& path, std::string_view bytes) {
  const auto written = write_whole_file_with(
      path, [bytes](int fd, int& error) { return write_all(fd, bytes, error); });
  if (!written) return Failure{written.error()};
  return {};
}

Result<bool> write_whole_file(const std::string& path, const std::function<bool(TextSink&)>& make,
                              std::size_t bound) {
  return write_whole_file_with(path, [&](int fd, int& error) {
    TextSink sink(bound,
                  [fd, &error](std::string_view piece) { return write_all(fd, piece, error); });
    if (make(sink)) return sink.finish();
    error = 0;
    return false;
  });
}

}  // namespace host
