// Where the native programs keep their sessions, and the sessions kept
// there. Apart from the rest of kept_session.h: the page keeps its session
// in the browser, and std::filesystem and getenv bring the environment
// and the locales into it.
#include <algorithm>
#include <cstdlib>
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
  for (auto& [n, path] : found) paths.push_back(std::move(path));
  return paths;
}

}  // namespace host
