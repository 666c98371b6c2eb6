// The files a run reads and writes, as one table: all of them are checked
// together before the run touches any, so that a mistake on the command line
// costs no file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/base/result.h"
#include "host/command_line/options.h"

namespace host {

enum class FileUse {
  read,         // read whole before the run starts
  write_first,  // written from the start: checked, then created or emptied, before the run
  write_later,  // written when there is something to write; a fault then is told, and the run
                // goes on
  directory,    // the run makes files in it
};

struct FileRow {
  std::string_view option;
  std::string Options::*path;
  FileUse use;
  std::string_view what;  // "the recording", in the messages
  bool headless_only;     // the window has no use for it
};

inline constexpr FileRow file_table[] = {
    {"--keys", &Options::keys_path, FileUse::read, "the key script", false},
    {"--load", &Options::load_path, FileUse::read, "the measurement", false},
    {"--printer", &Options::printer_path, FileUse::write_later, "the printer", false},
    {"--record", &Options::record_path, FileUse::write_first, "the recording", false},
    {"--screen-log", &Options::screen_log_path, FileUse::write_first, "the screen log", true},
    {"--snapshot-dir", &Options::snapshot_dir, FileUse::directory, "the snapshots", true},
    {"--save", &Options::save_path, FileUse::write_later, "the design", false},
    {"--network", &Options::network_path, FileUse::write_later, "the network", false},
    {"--netlist", &Options::netlist_path, FileUse::write_later, "the netlist", false},
    {"--plot", &Options::plot_path, FileUse::write_later, "the plot", false},
    {"--suggestions", &Options::suggestions_path, FileUse::write_later, "the suggestions", false},
    {"--report", &Options::report_path, FileUse::write_later, "the readout", false},
};

struct RunFile {
  std::string path;  // "-" is standard input, or standard output for a file written
  FileUse use;
  std::string_view what;
};

// The files of this run: the rows whose path is given, for this host.
std::vector<RunFile> run_files(const Options& options);

// Fails with the reason (a mistake on the command line) when a file the run
// writes from its start cannot be written, when a directory for files is
// none, or when one file (links followed) is both read and written by the
// run, or written as two outputs. Touches no file.
Result<void> check_run_files(const std::vector<RunFile>& files);

// Creates or empties the plain files written from the start, as the run
// would at its first write; a FIFO or a device is left until then. After
// check_run_files.
Result<void> begin_run_files(const std::vector<RunFile>& files);

}  // namespace host
