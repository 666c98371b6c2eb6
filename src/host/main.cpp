// smithcalc: the command line, then the window or the headless host.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/key_notation.h"
#include "host/options.h"
#include "host/window_host.h"
#include "platform/host.h"

namespace {

// Returns the exit status, so that main can report and leave in one statement.
int usage_error(const std::string& reason) {
  std::fprintf(stderr, "smithcalc: %s\n%s", reason.c_str(), host::usage_text);
  return platform::exit_usage;
}

// Follows links; a path that does not exist is no directory.
bool is_directory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool read_all(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  // Opening a directory for reading can succeed, and it would then pass for an empty script.
  if (!in || is_directory(path)) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// Creates (or empties) the file, as the run would when it starts.
bool can_create(const std::string& path) {
  if (is_directory(path)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // Closing can fail too, and then the path counts as one that cannot be written.
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = host::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return usage_error(error);
  // Help and version are answered before any path is looked at, so neither creates nor empties a
  // file; with both given, help wins.
  if (options->help) {
    std::fputs(host::usage_text, stdout);
    return platform::exit_ok;
  }
  if (options->version) {
    // The macro must be a string literal, as it is joined to the text before it.
    std::puts("smithcalc " SMITHCALC_VERSION);
    return platform::exit_ok;
  }

  std::vector<platform::Key> keys;
  // The script is read and parsed in full before the recording is emptied below, so a mistake in
  // it leaves an earlier recording as it was. Without a script the run starts with no keys.
  if (!options->keys_path.empty()) {
    std::string script;
    if (!read_all(options->keys_path, script))
      return usage_error("cannot read the key script " + options->keys_path);
    auto parsed = host::parse_key_notation(script, error);
    if (!parsed) return usage_error(error);
    keys = std::move(*parsed);
  }
  if (!options->snapshot_dir.empty() && !is_directory(options->snapshot_dir))
    return usage_error("no directory " + options->snapshot_dir + " for the snapshots");
  // Files the run writes from its start: a path that cannot take them is a
  // mistake on the command line, told before anything is shown.
  if (!options->record_path.empty() && !can_create(options->record_path))
    return usage_error("cannot write the recording " + options->record_path);
  // Only a headless run has its screen log checked and emptied here.
  if (options->headless && !options->screen_log_path.empty() &&
      !can_create(options->screen_log_path))
    return usage_error("cannot write the screen log " + options->screen_log_path);

  // The window takes all remaining options as they are; what follows is for the headless run
  // alone.
  if (!options->headless) return host::run_window(*options, keys);

  // `keys` is moved from here and must not be used afterwards.
  host::HeadlessHost headless({.keys = std::move(keys),
                               .printer_path = options->printer_path,
                               .screen_log_path = options->screen_log_path,
                               .snapshot_dir = options->snapshot_dir,
                               .record_path = options->record_path});
  return headless.run();
}
