#include "host/command_line/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/command_line/options.h"
#include "host/command_line/run_files.h"
#include "host/command_line/session_list.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "host/measurement/measured_loads.h"
#include "host/measurement/measurement.h"
#include "host/os/own_program.h"
#include "host/os/stop_signals.h"
#include "host/os/whole_file.h"
#include "host/session/kept_session.h"
#include "platform/host.h"

namespace {

int usage_error(const std::string& reason) {
  std::fprintf(stderr, "smithcalc: %s\n%s", reason.c_str(), host::usage_text().c_str());
  return platform::exit_usage;
}

// The window program: beside this one in the build tree, in the private
// program directory once installed (found from this program's own place,
// so that an installed tree can move).
std::filesystem::path window_program(const char* argv0) {
  const auto here = host::own_folder(argv0);
  auto beside = here / "smithcalc-window";
  if (host::runnable(beside)) return beside;
  return (here / SMITHCALC_WINDOW_DIR / "smithcalc-window").lexically_normal();
}

// What the match finder uses: the band, power and losses it shares with
// the readout, --parts and --tolerance.
host::Result<host::FinderSettings> finder_settings(const host::Options& options) {
  host::FinderSettings settings;
  settings.analysis = host::analysis_settings(options);
  const auto series = host::part_series_named(options.parts);
  if (!series)
    return host::Failure{"--parts takes E6, E12, E24, E48, E96 or exact, not '" + options.parts +
                         "'"};
  settings.series = *series;
  settings.tolerance_pct = options.tolerance_pct;
  return settings;
}

// DELIBERATE: the window is a program of its own, so headless runs never
// load SDL and what it brings along.
// Runs the window program with the same command line; returns only when it
// cannot be started, which leaves the program without a screen.
int hand_over_to_window(char** argv) {
  const auto program = window_program(argv[0]);
  const int error = host::start_in_place(program, argv);
  std::fprintf(stderr,
               "Illegal function call\nsmithcalc: cannot start the window program %s: %s\n"
               "smithcalc: try --headless\n",
               program.c_str(), std::strerror(error));
  return platform::exit_screen_failed;
}

// The kept session that --resume N names, read whole; fails with the
// reason, the file named.
host::Result<host::KeptSession> session_to_resume(int n) {
  const std::string dir = host::history_dir();
  if (dir.empty()) return host::Failure{"no kept sessions: neither XDG_STATE_HOME nor HOME is set"};
  const std::vector<std::string> files = host::kept_session_files(dir);
  if (static_cast<std::size_t>(n) > files.size())
    return host::Failure{"no kept session " + std::to_string(n) + " in " + dir + " (" +
                         std::to_string(files.size()) + " kept)"};
  return host::read_kept_session(files[static_cast<std::size_t>(n - 1)]);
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
  if (options->sessions) return list_kept_sessions(stdout);
  // Before the key script is read: it may be standard input.
  if (!options->headless && !run_window) return hand_over_to_window(argv);

  TypedAhead typed;
  std::vector<host::Input>& keys = typed.script;
  if (!options->keys_path.empty()) {
    const auto script =
        host::read_whole_file(options->keys_path, host::stop_signal_fd(), host::key_script_limit);
    // A stop signal broke the reading off, or came as it ended: no fault
    // of the script.
    if (!script && script.failure().kind() == host::ErrorKind::stopped)
      return 128 + script.failure().signal();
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
  // A recording of a session that loaded a measurement says where; the
  // file itself is the command line's.
  if (options->load_path.empty() &&
      std::any_of(keys.begin(), keys.end(),
                  [](const host::Input& input) { return input.step == host::Step::load; }))
    return usage_error(
        "{Load} in the key script types the loads of a measurement: give its file with --load "
        "(and the --port and --at it was recorded with)");
  // In the window they choose from a file dropped on it as well.
  if (options->headless && options->load_path.empty() &&
      (!options->at_list.empty() || options->port != 1))
    return usage_error("--at and --port choose from the file of --load");
  if (options->resume && !options->load_path.empty())
    return usage_error("--resume takes up a session where it stood: no --load with it");
  const auto finder = finder_settings(*options);
  if (!finder) return usage_error(finder.error());
  MeasurementChoice choice;
  choice.port = options->port;
  if (!options->at_list.empty()) {
    const auto at = parse_frequency_list(options->at_list);
    if (!at) return usage_error("--at: " + at.error());
    choice.at_mhz = *at;
  }
  if (!options->load_path.empty()) {
    // The measured loads go first: the program meets them at its first
    // menu, and --keys goes on from their review. The file is read once,
    // through a buffer: the window keeps its text with the session.
    auto measured =
        read_measurement(options->load_path, choice, host::stop_signal_fd(), !options->headless);
    if (const int number = host::stop_signal()) return 128 + number;
    if (!measured) {
      std::fprintf(stderr, "smithcalc: %s\n", measured.error().c_str());
      return platform::exit_usage;
    }
    if (!measured->note.empty()) std::fprintf(stderr, "smithcalc: %s\n", measured->note.c_str());
    typed.loads.assign(measured->keys.begin(), measured->keys.end());
    typed.source = std::move(measured->source);
  }
  // A kept session that cannot be taken up whole is refused before
  // anything runs.
  std::shared_ptr<const KeptSession> resumed;
  if (options->resume) {
    auto kept = session_to_resume(options->resume);
    if (!kept) {
      std::fprintf(stderr, "smithcalc: %s\n", kept.error().c_str());
      return platform::exit_usage;
    }
    if (kept->stopped)
      std::fprintf(stderr, "smithcalc: %s ends early, %s: its keeping stopped there\n",
                   kept->path.c_str(), kept->stopped_words().c_str());
    resumed = std::make_shared<const KeptSession>(std::move(*kept));
  }
  // Every file of the run is checked before any is touched: a mistake on
  // the command line costs no file, and is told before anything is shown.
  const std::vector<RunFile> files = run_files(*options);
  if (const auto checked = check_run_files(files); !checked) return usage_error(checked.error());
  if (const auto begun = begin_run_files(files); !begun) return usage_error(begun.error());

  // A signal while the key script was read: nothing has been shown yet.
  if (const int number = host::stop_signal()) return 128 + number;
  if (!options->headless) {
    // Only the window keeps its session: headless runs are scripted.
    const bool keep = !options->no_history && !history_refused_by_environment();
    return run_window({.scale = options->scale,
                       .printer_path = options->printer_path,
                       .record_path = options->record_path,
                       .design = design_paths(*options),
                       .history_dir = keep ? history_dir() : std::string(),
                       .resumed = std::move(resumed),
                       .drop_choice = choice,
                       .finder = *finder,
                       .suggestions_path = options->suggestions_path},
                      typed);
  }

  host::HeadlessHost headless({.resumed = std::move(resumed),
                               .keys = std::move(typed.script),
                               .loads = std::move(typed.loads),
                               .source = std::move(typed.source),
                               .printer_path = options->printer_path,
                               .screen_log_path = options->screen_log_path,
                               .snapshot_dir = options->snapshot_dir,
                               .record_path = options->record_path,
                               .design = design_paths(*options),
                               .finder = *finder,
                               .suggestions_path = options->suggestions_path});
  return headless.run();
}

}  // namespace host
