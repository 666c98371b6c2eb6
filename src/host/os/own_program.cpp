/*
 * Finds this program's folder from the /proc link or, failing that, from argv0 and a walk through
 * PATH, and swaps the process for another program with execv.
 */
#include "host/os/own_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace host {
namespace {

// A name without a slash is looked up as the shell does.
std::filesystem::path from_path(std::string_view name) {
  const char* const path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    // With PATH "/a::/b" the turns give "/a", then an empty entry, taken as the current folder,
    // then "/b"; the first runnable match wins.
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
    std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (runnable(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::filesystem::path own_folder(const char* argv0) {
  std::error_code error;
  // The error_code overload does not throw, so a system without this link falls through to argv0.
  if (auto file = std::filesystem::read_symlink("/proc/self/exe", error); !error)
    return file.parent_path();
  const std::string_view started = argv0 ? argv0 : "";
  if (started.empty()) return {};
  std::filesystem::path file = started.find('/') == std::string_view::npos
                                   ? from_path(started)
                                   : std::filesystem::path(started);
  if (file.empty()) return {};
  // Through the links, as /proc/self/exe gives it.
  file = std::filesystem::weakly_canonical(file, error);
  return error ? std::filesystem::path() : file.parent_path();
}

bool runnable(const std::filesystem::path& path) { return access(path.c_str(), X_OK) == 0; }

int start_in_place(const std::filesystem::path& program, char** argv) {
  // execv searches no PATH, so a bare name means the current folder; argv must end with a null
  // pointer.
  execv(program.c_str(), argv);
  return errno;
}

}  // namespace host
