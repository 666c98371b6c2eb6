// The files of a run checked together before any is touched, through the
// real binary: a command line refused for one file leaves every other file
// as it was, and no output may be a file the run reads, nor another output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/command_line/options.h"

namespace {

using host_testing::ChildOptions;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::run_child;
using host_testing::write_file;

const char* const script = "C\nAL";
const char* const measurement = "# MHz S RI R 50\n7 0.2 0.4\n";

struct Case {
  const char* name;
  std::vector<std::string> args;  // after the binary; paths seen from the run's directory
  bool window;                    // run without --headless (and without a display)
  const char* stdin_file;         // standard input from this file of the directory
  const char* message;            // in the first line of standard error
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// In every case's directory: a key script, an earlier recording, a
// measurement, links to it, and an old design.
const std::map<std::string, std::string> files = {
    {"demo.keys", script},
    {"s.keys", "an earlier session: C\nA"},
    {"m.s1p", measurement},
    {"old.s1p", "! an older design\n# MHz S RI R 50\n1 0 0\n"},
};

class RunFiles : public testing::TestWithParam<Case> {};

TEST_P(RunFiles, RefusedBeforeAnyFileIsTouched) {
  const Case& c = GetParam();
  const std::string dir = make_temp_dir("run-files");
  for (const auto& [name, text] : files) write_file(dir + "/" + name, text);
  std::filesystem::create_symlink("m.s1p", dir + "/link.s1p");
  std::filesystem::create_hard_link(dir + "/m.s1p", dir + "/hard.s1p");
  std::vector<std::string> argv = {SMITHCALC_BINARY};
  if (!c.window) argv.push_back("--headless");
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  ChildOptions options;
  options.working_dir = dir;
  options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
  if (c.stdin_file) options.stdin_path = dir + "/" + c.stdin_file;
  const auto result = run_child(argv, options);

  EXPECT_EQ(result.status, 2) << result.err;
  const std::string first = result.err.substr(0, result.err.find('\n'));
  EXPECT_NE(first.find(c.message), std::string::npos) << first;
  EXPECT_EQ(result.err.substr(result.err.find('\n') + 1), host::usage_text());
  // Every file as it was, and no other made.
  for (const auto& [name, text] : files) EXPECT_EQ(read_file(dir + "/" + name), text) << name;
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++entries;
    EXPECT_TRUE(files.contains(entry.path().filename().string()) ||
                entry.path().filename() == "link.s1p" || entry.path().filename() == "hard.s1p")
        << entry.path();
  }
  EXPECT_EQ(entries, files.size() + 2);
}

const Case cases[] = {
    // A later file's fault leaves the recording, checked first, as it was.
    {"record_kept_when_the_log_cannot_be_written",
     {"--keys", "demo.keys", "--record", "s.keys", "--screen-log", "missing/x.log"},
     false,
     nullptr,
     "cannot write the screen log missing/x.log: there is no directory missing"},
    {"record_kept_when_the_snapshots_have_no_directory",
     {"--keys", "demo.keys", "--record", "s.keys", "--snapshot-dir", "missing"},
     false,
     nullptr,
     "no directory missing for the snapshots"},
    // Continuing a session: the script being read is not emptied.
    {"record_is_the_key_script",
     {"--keys", "s.keys", "--record", "s.keys"},
     false,
     nullptr,
     "the recording s.keys is also the key script s.keys"},
    {"record_is_the_key_script_in_the_window",
     {"--keys", "s.keys", "--record", "s.keys"},
     true,
     nullptr,
     "the recording s.keys is also the key script s.keys"},
    {"record_is_the_key_script_on_standard_input",
     {"--keys", "-", "--record", "s.keys"},
     false,
     "s.keys",
     "the recording s.keys is also the key script -"},
    {"save_is_the_measurement",
     {"--load", "m.s1p", "--save", "m.s1p"},
     false,
     nullptr,
     "the design m.s1p is also the measurement m.s1p: the run would write to a file it reads"},
    {"save_is_the_measurement_through_a_link",
     {"--load", "m.s1p", "--save", "link.s1p"},
     false,
     nullptr,
     "the design link.s1p is also the measurement m.s1p"},
    {"save_is_the_measurement_through_a_hard_link",
     {"--load", "hard.s1p", "--save", "m.s1p"},
     false,
     nullptr,
     "the design m.s1p is also the measurement hard.s1p"},
    {"printer_is_the_key_script",
     {"--keys", "demo.keys", "--printer", "demo.keys"},
     false,
     nullptr,
     "the printer demo.keys is also the key script demo.keys"},
    {"save_is_the_recording",
     {"--keys", "demo.keys", "--record", "s.keys", "--save", "s.keys"},
     false,
     nullptr,
     "the recording s.keys is also the design s.keys: two outputs would mix in it"},
    // Not there yet, and named two ways.
    {"two_outputs_in_one_new_file",
     {"--keys", "demo.keys", "--record", "new.log", "--screen-log", "./new.log"},
     false,
     nullptr,
     "the recording new.log is also the screen log ./new.log: two outputs would mix in it"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunFiles, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& row) {
                           return std::string(row.param.name);
                         });

// A device may serve several outputs.
TEST(RunFilesShared, DevicesServeSeveralOutputs) {
  const std::string dir = make_temp_dir("run-files");
  write_file(dir + "/demo.keys", script);
  ChildOptions options;
  options.working_dir = dir;
  const auto result =
      run_child({SMITHCALC_BINARY, "--headless", "--keys", "demo.keys", "--record", "/dev/null",
                 "--screen-log", "/dev/null", "--printer", "/dev/null"},
                options);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

}  // namespace
