// Where the native programs keep their sessions, and the sessions kept
// there. Apart from the rest of kept_session.h: the page keeps its session
// in the browser, and std::filesystem and getenv bring the environment
// and the locales into it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "host/session/kept_session.h"

namespace host {

std::string history_dir() {
  // Relative paths in these variables are to be ignored.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/smithcalc";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/state/smithcalc";
  return {};
}

bool history_refused_by_environment() {
  const char* refused = std::getenv("SMITHCALC_NO_HISTORY");
  return refused && *refused;
}

std::vector<std::string> kept_session_files(const std::string& dir) {
  std::vector<std::pair<unsigned long, std::string>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (const unsigned long n = kept_session_number(entry.path().filename().string()))
      found.emplace_back(n, entry.path().string());
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> paths;
  paths.reserve(found.size());
  for (auto& [n, path] : found) paths.push_back(std::move(path));
  return paths;
}

unsigned long next_session_number(const std::vector<std::string>& kept) {
  if (kept.empty()) return 1;
  const unsigned long last =
      kept_session_number(std::filesystem::path(kept.front()).filename().string());
  if (last < most_session_number) return last + 1;
  // DELIBERATE: past the last number a name can hold the numbers start
  // again at the first free one: the list still goes by number.
  std::vector<unsigned long> taken;
  taken.reserve(kept.size());
  for (const std::string& path : kept)
    taken.push_back(kept_session_number(std::filesystem::path(path).filename().string()));
  unsigned long n = 1;
  for (auto it = taken.rbegin(); it != taken.rend() && *it == n; ++it) ++n;
  return n;
}

// DELIBERATE: a folder made open by an earlier version is narrowed, not
// refused; one that is a link or another user's is refused.
Result<void> make_private_folder(const std::string& dir) {
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(dir).parent_path(), made);
  if (made) return Failure{made.message()};
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Failure{std::strerror(errno)};
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    if (lstat(dir.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
      return Failure{"it is a symbolic link; the sessions are kept only in a folder of their own"};
    return Failure{error == ENOTDIR ? "it is not a folder" : std::strerror(error)};
  }
  struct stat info {};
  Result<void> result;
  if (fstat(fd, &info) != 0)
    result = Failure{std::strerror(errno)};
  else if (info.st_uid != geteuid())
    result = Failure{"the folder is another user's"};
  else if ((info.st_mode & 077) != 0 && fchmod(fd, info.st_mode & 0700) != 0)
    result = Failure{std::string("it cannot be made private: ") + std::strerror(errno)};
  close(fd);
  return result;
}

Result<int> create_private_file(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Failure{std::strerror(errno)};
  return fd;
}

bool kept_session_open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The keeper's lock goes with its process: a killed window holds none.
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

void prune_kept_sessions(const std::string& dir, std::size_t count) {
  const std::vector<std::string> kept = kept_session_files(dir);
  for (std::size_t i = count; i < kept.size(); ++i) {
    if (kept_session_open(kept[i])) continue;
    // The session's copies of its measurements go with it.
    const std::filesystem::path old(kept[i]);
    const std::string stem = old.stem().string() + "-";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
      if (entry.path().filename().string().starts_with(stem))
        std::filesystem::remove(entry.path(), ignored);
    std::filesystem::remove(old, ignored);
  }
}

}  // namespace host
