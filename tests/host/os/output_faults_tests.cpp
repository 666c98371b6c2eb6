// Every output of a run under a real fault, and the signals that end a run:
// the real program as a child against /dev/full, missing and read-only
// directories, FIFOs whose reader leaves or that nobody reads, files
// removed while written, SIGTERM, SIGHUP and SIGINT, and a display that
// goes away under the window. In every case the run goes on or ends with its documented status,
// each failing file is told once, and what was written before is intact.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using namespace std::chrono_literals;
using host_testing::Child;
using host_testing::ChildOptions;
using host_testing::eventually;
using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::run_child;
using host_testing::write_file;

enum class Host { headless, window };
enum class Output { printer, record, screen_log, snapshots, save };
enum class Fault {
  full_disk,           // /dev/full
  missing_dir,         // the file's directory does not exist
  read_only_dir,       // the file's directory (or the snapshots') cannot be written
  read_only_file,      // the file is there, and nobody may write it (mode 0444)
  reader_leaves,       // a FIFO whose reader takes the first bytes and goes
  removed_while_open,  // the file (or the snapshot directory) is removed mid-run
  signal,              // `signal` sent mid-run
  no_reader,           // a FIFO nobody opens to read; `signal` sent while the run waits for it
  display_lost,        // the window's X server is killed
};

struct Case {
  const char* name;
  Host host;
  Fault fault;
  Output output;  // the one under the fault
  int signal;     // for Fault::signal
  bool in_line;   // the window waits in a typed line rather than for a key
  int status;     // the documented exit status
  int warnings;   // "cannot write" lines on standard error
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Headless: a long typed line edited back to nothing (many keys recorded,
// no screen logged), the demonstration set's table printed 41 times, end.
std::string headless_script() {
  std::string keys = "GC";
  for (int i = 0; i < 500; ++i) keys += "x{Backspace}";
  keys += "\nA";
  for (int i = 0; i < 40; ++i) keys += "C\nA";
  return keys + "L";
}

// The window: the table printed once, then the wait for a key; or a typed
// line filled to its end, whose last key rings the bell.
std::string window_script(bool in_line) { return in_line ? "GC" + std::string(256, '1') : "GC\nA"; }

struct Outputs {
  std::string printer, record, log;
  int snapshots = 0;
};

int count_snapshots(const std::string& dir) {
  std::error_code error;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    count += entry.path().extension() == ".png";
  return count;
}

// The outputs of the same keys with nothing going wrong.
const Outputs& reference(Host host, bool in_line = false) {
  static Outputs outputs[3];
  Outputs& out = outputs[host == Host::headless ? 0 : in_line ? 2 : 1];
  if (!out.record.empty()) return out;
  const std::string dir = make_temp_dir("reference");
  const std::string keys = host == Host::headless ? headless_script() : window_script(in_line);
  write_file(dir + "/keys", keys);
  std::filesystem::create_directory(dir + "/shots");
  const auto run = run_child({SMITHCALC_BINARY, "--headless", "--keys", dir + "/keys", "--printer",
                              dir + "/printer.txt", "--record", dir + "/keys.rec", "--screen-log",
                              dir + "/screen.log", "--snapshot-dir", dir + "/shots"});
  // The window's keys stop at a wait.
  EXPECT_EQ(run.status, host == Host::headless ? 0 : 3) << run.err;
  out.printer = read_file(dir + "/printer.txt");
  out.log = read_file(dir + "/screen.log");
  out.snapshots = count_snapshots(dir + "/shots");
  // The window's record holds only the keys typed ahead.
  out.record = host == Host::headless ? read_file(dir + "/keys.rec") : keys;
  return out;
}

// The read end of a FIFO, opened before the program starts, with a pipe
// of `size` bytes: a program that writes more waits for it.
class FifoReader {
 public:
  FifoReader(const std::string& path, int size) {
    mkfifo(path.c_str(), 0600);
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    fcntl(fd_, F_SETPIPE_SZ, size);
  }
  ~FifoReader() { close(); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Up to `count` bytes; fewer only at the end of the output.
  std::string read(std::size_t count = std::string::npos) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    bool writer_seen = false;
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd wait{fd_, POLLIN, 0};
      poll(&wait, 1, 50);
      char buffer[4096];
      const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
      if (got > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
        writer_seen = true;
      } else if (got == 0 && writer_seen) {
        break;  // the writer closed it
      }
    }
    return bytes;
  }

 private:
  int fd_ = -1;
};

// Whether the test itself may write in `dir` (root may, whatever its
// permissions say).
bool can_write_in(const std::string& dir) {
  const std::string probe = dir + "/probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd < 0) return false;
  ::close(fd);
  unlink(probe.c_str());
  return true;
}

bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The warnings of a run that goes on (a usage error ends it before it starts).
int warning_count(const std::string& err) {
  int count = 0;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    count += starts_with(line, "smithcalc: cannot write ") && ends_with(line, "; the run goes on");
  return count;
}

// The screen log of a run that a signal ended: the entries of the run as
// the reference has them, then the end entry of the screen at that moment.
void expect_log_cut_short(const std::string& log, const std::string& full) {
  const std::size_t end_entry = log.rfind("--- screen ");
  ASSERT_NE(end_entry, std::string::npos);
  EXPECT_EQ(log.substr(0, end_entry), full.substr(0, end_entry));
  EXPECT_TRUE(starts_with(full.substr(end_entry), "--- screen ")) << "cut inside an entry";
  const std::string last = log.substr(end_entry);
  EXPECT_EQ(last.find("*Break*"), std::string::npos) << "a signal is no typed Ctrl-C here";
  EXPECT_TRUE(ends_with(last.substr(0, last.find('\n')), " end")) << last;
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 31) << last;
}

class OutputFault : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { dir_ = make_temp_dir("fault"); }

  void run_headless(const Case& c);
  void run_window(const Case& c);

  std::string dir_;
};

void OutputFault::run_headless(const Case& c) {
  const Outputs& full = reference(Host::headless);
  std::string printer = dir_ + "/printer.txt", record = dir_ + "/keys.rec",
              log = dir_ + "/screen.log", shots = dir_ + "/shots", save = dir_ + "/design.s1p";
  std::filesystem::create_directory(shots);
  std::string* paths[] = {&printer, &record, &log, &shots, &save};
  std::string& target = *paths[static_cast<int>(c.output)];
  const bool is_dir = c.output == Output::snapshots;
  std::unique_ptr<FifoReader> reader;
  std::string* held = nullptr;  // the FIFO that holds the run for the fault
  ChildOptions options;
  // Root writes where the fault says it may not: its run goes as a user who
  // may not, with the rest of the test's directory its own.
  const auto as_unprivileged = [&]() -> std::string {
    if (!host_testing::give_to_unprivileged(dir_) || !host_testing::give_to_unprivileged(shots))
      return "root ignores permissions, and the test's directory could not be handed to the "
             "user 'nobody' to run the program as";
    options.unprivileged = true;
    return host_testing::unprivileged_cannot_run(SMITHCALC_BINARY, dir_);
  };
  const std::string kept = "kept as it was\n";  // the read-only file's
  switch (c.fault) {
    case Fault::full_disk: target = "/dev/full"; break;
    case Fault::missing_dir: target = dir_ + "/missing" + (is_dir ? "" : "/file"); break;
    case Fault::read_only_dir: {
      const std::string locked = dir_ + "/read-only";
      std::filesystem::create_directory(locked);
      chmod(locked.c_str(), 0555);
      if (can_write_in(locked)) {
        if (const std::string why = as_unprivileged(); !why.empty()) GTEST_SKIP() << why;
      }
      target = is_dir ? locked : locked + "/file";
      break;
    }
    case Fault::read_only_file:
      write_file(target, kept);
      chmod(target.c_str(), 0444);
      if (access(target.c_str(), W_OK) == 0) {
        if (const std::string why = as_unprivileged(); !why.empty()) GTEST_SKIP() << why;
      }
      break;
    case Fault::reader_leaves:
      target = dir_ + "/fifo";
      reader = std::make_unique<FifoReader>(target, 4096);
      break;
    case Fault::no_reader:
      target = dir_ + "/fifo";
      ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
      break;
    case Fault::removed_while_open:
    case Fault::signal:
      // The screen log holds the run for the printer's removal: it is
      // written from the start, the printer only from the fourth screen.
      held = c.output == Output::printer && c.fault == Fault::removed_while_open ? &log : &printer;
      *held = dir_ + "/held";
      reader = std::make_unique<FifoReader>(*held, held == &log ? 16384 : 4096);
      break;
    case Fault::display_lost: FAIL() << "a window case";
  }
  write_file(dir_ + "/keys", headless_script());
  std::vector<std::string> argv = {SMITHCALC_BINARY, "--headless", "--keys",         dir_ + "/keys",
                                   "--printer",      printer,      "--record",       record,
                                   "--screen-log",   log,          "--snapshot-dir", shots};
  // The design only where it is the one under the fault.
  if (c.output == Output::save) argv.insert(argv.end(), {"--save", save});
  Child program;
  ASSERT_TRUE(program.start(argv, options));
  std::string taken;  // what the FIFO's reader got
  if (c.fault == Fault::reader_leaves) {
    taken = reader->read(100);
    reader->close();
  } else if (c.fault == Fault::removed_while_open) {
    // Removed once written to: the run waits for the held FIFO meanwhile.
    ASSERT_TRUE(eventually([&] {
      return is_dir ? count_snapshots(target) > 0
                    : file_exists(target) && std::filesystem::file_size(target) > 0;
    })) << program.err();
    // The run may still be writing into a directory as it goes.
    ASSERT_TRUE(eventually([&] {
      std::error_code ignored;
      std::filesystem::remove_all(target, ignored);
      return !file_exists(target);
    }));
    taken = reader->read();
  } else if (c.fault == Fault::signal) {
    taken = reader->read(1);  // the run is under way, its handlers set
    kill(program.pid(), c.signal);
    taken += reader->read();
  } else if (c.fault == Fault::no_reader) {
    // The run waits for a reader; the start-up's check cannot see that
    // none will come.
    ASSERT_TRUE(eventually([&] { return program.waits_catching(c.signal); })) << program.err();
    kill(program.pid(), c.signal);
  }
  EXPECT_EQ(program.wait(60s), c.status) << program.err();
  EXPECT_FALSE(program.killed());
  const std::string err = program.err();
  EXPECT_EQ(warning_count(err), c.warnings) << err;
  if (c.warnings > 0) {
    EXPECT_NE(err.find(target), std::string::npos) << err;
  }
  if (c.fault == Fault::read_only_file) {
    // Neither written nor replaced, and nothing left beside it.
    EXPECT_EQ(read_file(target), kept);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      EXPECT_FALSE(starts_with(entry.path().filename().string(), ".")) << entry.path();
  }
  if (c.status == 2) return;  // refused before anything was shown

  // What was written before the fault.
  const std::string* expected[] = {&full.printer, &full.record, &full.log};
  if (c.fault == Fault::reader_leaves) {
    EXPECT_EQ(taken, expected[static_cast<int>(c.output)]->substr(0, 100));
  } else if (c.fault == Fault::removed_while_open && !is_dir) {
    // Begun anew at the first write after the removal: whole lines and
    // whole screens to the end.
    const std::string again = read_file(target);
    const std::string& all = *expected[static_cast<int>(c.output)];
    EXPECT_FALSE(again.empty());
    EXPECT_TRUE(ends_with(all, again)) << again.substr(0, 200);
    EXPECT_TRUE(c.output == Output::printer
                    ? ends_with(all.substr(0, all.size() - again.size()), "\r\n")
                    : starts_with(again, "--- screen "))
        << again.substr(0, 200);
  } else if (c.fault == Fault::signal) {
    EXPECT_TRUE(starts_with(full.printer, taken)) << taken.size();
    expect_log_cut_short(read_file(log), full.log);
    EXPECT_EQ(read_file(record), full.record);
    return;
  } else if (c.fault == Fault::no_reader) {
    // The other files are whole up to the end the signal gave.
    if (c.output != Output::printer) {
      EXPECT_TRUE(starts_with(full.printer, read_file(printer)));
    }
    if (c.output != Output::screen_log) expect_log_cut_short(read_file(log), full.log);
    if (c.output != Output::record) {
      EXPECT_EQ(read_file(record), full.record);
    }
    return;
  }
  // The run went on to its end: the other outputs are whole.
  if (c.output != Output::printer && held != &printer) {
    EXPECT_EQ(read_file(printer), full.printer);
  }
  if (c.output != Output::record) {
    EXPECT_EQ(read_file(record), full.record);
  }
  if (c.output != Output::screen_log && held != &log) {
    EXPECT_EQ(read_file(log), full.log);
  }
  if (c.output != Output::snapshots) {
    EXPECT_EQ(count_snapshots(shots), full.snapshots);
  }
}

void OutputFault::run_window(const Case& c) {
  if (!host_testing::on_path("Xvfb") || !host_testing::on_path("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are needed";
  host_testing::VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.start(error)) << error;
  const Outputs& full = reference(Host::window, c.in_line);
  std::string printer = dir_ + "/printer.txt", record = dir_ + "/keys.rec";
  if (c.fault == Fault::full_disk) printer = "/dev/full";
  if (c.fault == Fault::no_reader) {
    record = dir_ + "/fifo";
    ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
  }
  ChildOptions options;
  options.working_dir = dir_;
  const std::string bell = dir_ + "/bell.raw";
  options.set_env = {
      {"DISPLAY", display.name()},
      {"SDL_AUDIODRIVER", c.in_line ? "disk" : "dummy"},
      {"SDL_DISKAUDIOFILE", bell},
      {"LSAN_OPTIONS", "suppressions=" SMITHCALC_SOURCE_DIR "/tests/host/system-libraries.supp"}};
  options.unset_env = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
  auto tool = [&](std::vector<std::string> argv) { return run_child(argv, options); };
  auto title_says = [&](const std::string& words) {
    return !tool({"xdotool", "search", "--name", words}).out.empty();
  };
  write_file(dir_ + "/keys", window_script(c.in_line));
  Child program;
  ASSERT_TRUE(program.start(
      {SMITHCALC_BINARY, "--keys", dir_ + "/keys", "--printer", printer, "--record", record},
      options));
  // At its last wait: the table is printed (the bell rung in the line);
  // all that follows is the wait itself.
  ASSERT_TRUE(eventually([&] {
    if (!program.running()) return true;
    // The keys typed ahead are recorded before the first screen.
    if (c.fault == Fault::no_reader) return program.waits_catching(c.signal);
    if (c.in_line) return file_exists(bell) && std::filesystem::file_size(bell) > 0;
    if (c.fault == Fault::full_disk) return title_says("cannot write the printer /dev/full");
    return read_file(printer) == full.printer;
  })) << program.err();
  std::string record_after = full.record;
  if (c.fault == Fault::removed_while_open) {
    std::filesystem::remove(record);
    const auto found = tool({"xdotool", "search", "--name", "^smithcalc"});
    const std::string window = found.out.substr(0, found.out.find('\n'));
    tool({"xdotool", "windowfocus", "--sync", window});
    tool({"xdotool", "key", "x"});
    EXPECT_TRUE(eventually([&] { return title_says("cannot write the recording"); }));
    record_after = "x";  // the key typed after the removal, in the new file
  }
  if (c.fault == Fault::display_lost) {
    kill(display.server().pid(), SIGKILL);
  } else {
    kill(program.pid(),
         c.fault == Fault::signal || c.fault == Fault::no_reader ? c.signal : SIGTERM);
  }
  EXPECT_EQ(program.wait(20s), c.status) << program.err();
  EXPECT_FALSE(program.killed());
  const std::string err = program.err();
  EXPECT_EQ(warning_count(err), c.warnings) << err;
  if (c.fault == Fault::display_lost) {
    // The host's own words, as the last line.
    EXPECT_TRUE(ends_with("\n" + err, "\nsmithcalc: the display went away; the run ends\n")) << err;
  }
  if (c.fault == Fault::no_reader) {
    // Ended at the first wait, before the keys printed anything.
    EXPECT_FALSE(file_exists(printer));
    return;
  }
  if (c.fault != Fault::full_disk) {
    EXPECT_EQ(read_file(printer), full.printer);
  }
  EXPECT_EQ(read_file(record), record_after + (c.in_line ? "{Ctrl-C}" : ""));
}

TEST_P(OutputFault, RunGoesOnOrEndsWithItsStatusAndKeepsWhatWasWritten) {
  const Case& c = GetParam();
  if (c.host == Host::headless)
    run_headless(c);
  else
    run_window(c);
}

constexpr Case cases[] = {
    // name, host, fault, output, signal, in a line, status, warnings
    {"printer_full", Host::headless, Fault::full_disk, Output::printer, 0, false, 0, 1},
    {"record_full", Host::headless, Fault::full_disk, Output::record, 0, false, 0, 1},
    {"log_full", Host::headless, Fault::full_disk, Output::screen_log, 0, false, 0, 1},
    {"snapshots_not_a_dir", Host::headless, Fault::full_disk, Output::snapshots, 0, false, 2, 0},
    {"printer_missing_dir", Host::headless, Fault::missing_dir, Output::printer, 0, false, 0, 1},
    // Files that the run writes from its start are checked before it.
    {"record_missing_dir", Host::headless, Fault::missing_dir, Output::record, 0, false, 2, 0},
    {"log_missing_dir", Host::headless, Fault::missing_dir, Output::screen_log, 0, false, 2, 0},
    {"snapshots_missing_dir", Host::headless, Fault::missing_dir, Output::snapshots, 0, false, 2,
     0},
    {"printer_read_only", Host::headless, Fault::read_only_dir, Output::printer, 0, false, 0, 1},
    {"record_read_only", Host::headless, Fault::read_only_dir, Output::record, 0, false, 2, 0},
    {"log_read_only", Host::headless, Fault::read_only_dir, Output::screen_log, 0, false, 2, 0},
    {"snapshots_read_only", Host::headless, Fault::read_only_dir, Output::snapshots, 0, false, 0,
     1},
    {"save_full", Host::headless, Fault::full_disk, Output::save, 0, false, 0, 1},
    {"save_missing_dir", Host::headless, Fault::missing_dir, Output::save, 0, false, 0, 1},
    {"save_read_only", Host::headless, Fault::read_only_dir, Output::save, 0, false, 0, 1},
    // A file nobody may write: appended to never, replaced never.
    {"printer_read_only_file", Host::headless, Fault::read_only_file, Output::printer, 0, false, 0,
     1},
    {"record_read_only_file", Host::headless, Fault::read_only_file, Output::record, 0, false, 2,
     0},
    {"log_read_only_file", Host::headless, Fault::read_only_file, Output::screen_log, 0, false, 2,
     0},
    {"save_read_only_file", Host::headless, Fault::read_only_file, Output::save, 0, false, 0, 1},
    {"printer_reader_leaves", Host::headless, Fault::reader_leaves, Output::printer, 0, false, 0,
     1},
    {"record_reader_leaves", Host::headless, Fault::reader_leaves, Output::record, 0, false, 0, 1},
    {"log_reader_leaves", Host::headless, Fault::reader_leaves, Output::screen_log, 0, false, 0, 1},
    {"printer_removed", Host::headless, Fault::removed_while_open, Output::printer, 0, false, 0, 1},
    {"log_removed", Host::headless, Fault::removed_while_open, Output::screen_log, 0, false, 0, 1},
    {"snapshots_removed", Host::headless, Fault::removed_while_open, Output::snapshots, 0, false, 0,
     1},
    // The headless record is whole before the first screen; the window's
    // grows with every key typed.
    {"window_record_removed", Host::window, Fault::removed_while_open, Output::record, 0, false,
     143, 1},
    {"window_printer_full", Host::window, Fault::full_disk, Output::printer, 0, false, 143, 1},
    {"term", Host::headless, Fault::signal, Output::printer, SIGTERM, false, 143, 0},
    {"hup", Host::headless, Fault::signal, Output::printer, SIGHUP, false, 129, 0},
    {"int_outside_a_line", Host::headless, Fault::signal, Output::printer, SIGINT, false, 130, 0},
    {"window_term", Host::window, Fault::signal, Output::printer, SIGTERM, false, 143, 0},
    {"window_hup", Host::window, Fault::signal, Output::printer, SIGHUP, false, 129, 0},
    {"window_int_at_a_key", Host::window, Fault::signal, Output::printer, SIGINT, false, 130, 0},
    // Ctrl-C in the terminal during a typed line is the program's *Break*.
    {"window_int_in_a_line", Host::window, Fault::signal, Output::printer, SIGINT, true, 130, 0},
    {"window_display_lost", Host::window, Fault::display_lost, Output::printer, 0, false, 1, 0},
    // A FIFO nobody reads holds the run only until the first stop signal.
    {"record_no_reader_term", Host::headless, Fault::no_reader, Output::record, SIGTERM, false, 143,
     0},
    {"log_no_reader_hup", Host::headless, Fault::no_reader, Output::screen_log, SIGHUP, false, 129,
     0},
    {"printer_no_reader_int", Host::headless, Fault::no_reader, Output::printer, SIGINT, false, 130,
     0},
    {"window_record_no_reader_term", Host::window, Fault::no_reader, Output::record, SIGTERM, false,
     143, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutputFault, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
