#include "host/command_line/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command_line/options.h"
#include "host/command_line/run_files.h"
#include "host/files/measured_loads.h"
#include "host/files/whole_file.h"
#include "host/headless/headless_host.h"
#include "host/run/key_notation.h"
#include "host/run/stop_signals.h"
#include "platform/host.h"

namespace {

int usage_error(const std::string& reason) {
  std::fprintf(stderr, "smithcalc: %s\n%s", reason.c_str(), host::usage_text().c_str());
  return platform::exit_usage;
}

// The window program: beside this one in the build tree, in the private
// program directory once installed (found from this program's own place,
// so that an installed tree can move).
std::string window_program() {
  std::error_code error;
  const auto here = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const auto beside = here / "smithcalc-window";
  if (access(beside.c_str(), X_OK) == 0) return beside;
  return (here / SMITHCALC_WINDOW_DIR / "smithcalc-window").lexically_normal();
}

// DELIBERATE: the window is a program of its own, so headless runs never
// load SDL and what it brings along.
// Runs the window program with the same command line; returns only when it
// cannot be started, which leaves the program without a screen.
int hand_over_to_window(char** argv) {
  const std::string program = window_program();
  execv(program.c_str(), argv);
  std::fprintf(stderr,
               "Illegal function call\nsmithcalc: cannot start the window program %s: %s\n"
               "smithcalc: try --headless\n",
               program.c_str(), std::strerror(errno));
  return platform::exit_screen_failed;
}

}  // namespace

namespace host {

int run_command_line(int argc, char** argv, WindowRunner run_window) {
  const auto options = host::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return usage_error(options.error());
  if (options->help) {
    std::fputs(host::usage_text().c_str(), stdout);
    return platform::exit_ok;
  }
  if (options->version) {
    std::puts("smithcalc " SMITHCALC_VERSION);
    return platform::exit_ok;
  }
  // Before the key script is read: it may be standard input.
  if (!options->headless && !run_window) return hand_over_to_window(argv);

  TypedAhead typed;
  std::vector<host::Input>& keys = typed.script;
  if (!options->keys_path.empty()) {
    const auto script = host::read_whole_file(options->keys_path, host::stop_signal_fd());
    // A stop signal broke the reading off: no fault of the script.
    if (const int number = host::stop_signal()) return 128 + number;
    // DELIBERATE: a key script that cannot be read (a directory, say) is a
    // usage error.
    if (!script)
      return usage_error("the key script " +
                         (options->keys_path == "-" ? "on standard input" : options->keys_path) +
                         " " + script.error());
    auto parsed = host::parse_inputs(script->text());
    if (!parsed) return usage_error(parsed.error());
    keys = std::move(*parsed);
  }
  if (options->load_path.empty() && (!options->at_list.empty() || options->port != 1))
    return usage_error("--at and --port choose from the file of --load");
  if (!options->load_path.empty()) {
    MeasurementChoice choice;
    choice.port = options->port;
    if (!options->at_list.empty()) {
      const auto at = parse_frequency_list(options->at_list);
      if (!at) return usage_error("--at: " + at.error());
      choice.at_mhz = *at;
    }
    // The measured loads go first: the program meets them at its first
    // menu, and --keys goes on from their review.
    auto measured = measurement_keys(options->load_path, choice, host::stop_signal_fd());
    if (const int number = host::stop_signal()) return 128 + number;
    if (!measured) {
      std::fprintf(stderr, "smithcalc: %s\n", measured.error().c_str());
      return platform::exit_usage;
    }
    typed.loads.assign(measured->begin(), measured->end());
  }
  // Every file of the run is checked before any is touched: a mistake on
  // the command line costs no file, and is told before anything is shown.
  const std::vector<RunFile> files = run_files(*options);
  if (const auto checked = check_run_files(files); !checked) return usage_error(checked.error());
  if (const auto begun = begin_run_files(files); !begun) return usage_error(begun.error());

  // A signal while the key script was read: nothing has been shown yet.
  if (const int number = host::stop_signal()) return 128 + number;
  if (!options->headless) return run_window(*options, typed);

  host::HeadlessHost headless({.keys = std::move(typed.script),
                               .loads = std::move(typed.loads),
                               .source = std::move(typed.source),
                               .printer_path = options->printer_path,
                               .screen_log_path = options->screen_log_path,
                               .snapshot_dir = options->snapshot_dir,
                               .record_path = options->record_path,
                               .save_path = options->save_path});
  return headless.run();
}

}  // namespace host
