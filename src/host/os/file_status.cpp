/*
 * Wraps POSIX file calls, each working afresh from a path or a standard descriptor and keeping
 * nothing open afterwards. Failures come back as an empty optional, an errno value or an Error,
 * except in remove_file, which drops them.
 */
#include "host/os/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

FileStatus status_of(const struct stat& info) {
  const FileKind kind = S_ISREG(info.st_mode)   ? FileKind::regular
                        : S_ISDIR(info.st_mode) ? FileKind::directory
                                                : FileKind::other;
  return {kind, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

std::optional<FileStatus> file_status(const std::string& path, int* error) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return status_of(info);
  if (error) *error = errno;
  return std::nullopt;
}

std::optional<FileStatus> standard_stream_status(bool input) {
  struct stat info {};
  if (fstat(input ? STDIN_FILENO : STDOUT_FILENO, &info) != 0) return std::nullopt;
  return status_of(info);
}

int write_refused(const std::string& path) {
  struct stat info {};
  // Making a file in a directory needs search permission as well as write. Where stat fails,
  // faccessat below meets the path itself and supplies the reason.
  const int access = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? W_OK | X_OK : W_OK;
  return faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0 ? 0 : errno;
}

Result<bool> claim_new_file(const std::string& path) {
  // O_EXCL makes the check and the creation one step, so two processes claiming one name cannot
  // both get true.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  return Error::io(std::strerror(errno), errno);
}

Result<void> empty_file(const std::string& path) {
  // With O_NONBLOCK a FIFO without a reader fails with ENXIO.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return Error::io(std::strerror(errno), errno);
  close(fd);
  return {};
}

void remove_file(const std::string& path) { unlink(path.c_str()); }

}  // namespace host
