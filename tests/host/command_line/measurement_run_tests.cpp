// Whole headless runs of the real binary with --load and --save: the
// measured loads are the keys a user would type, a bad file stops the run
// before anything is shown, and the design file is read back.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/measurement/measured_loads.h"
#include "host/touchstone/touchstone.h"

namespace {

using host_testing::ChildOptions;
using host_testing::ChildResult;
using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::write_file;

struct Session {
  std::string dir;
  ChildResult result;
  std::string printed() const { return read_file(dir + "/printer.txt"); }
  std::string log() const { return read_file(dir + "/log.txt"); }
};

// smithcalc --headless in a fresh directory holding `files`, with `keys` as
// the key script and the screen log and printer file kept there.
Session run(const std::vector<std::string>& args, const std::string& keys,
            const std::vector<std::pair<std::string, std::string>>& files = {},
            ChildOptions options = {}) {
  Session r;
  r.dir = make_temp_dir("measured");
  for (const auto& [name, text] : files) write_file(r.dir + "/" + name, text);
  write_file(r.dir + "/run.keys", keys);
  options.working_dir = r.dir;
  std::vector<std::string> argv = {SMITHCALC_BINARY, "--headless",  "--keys",       "run.keys",
                                   "--printer",      "printer.txt", "--screen-log", "log.txt"};
  argv.insert(argv.end(), args.begin(), args.end());
  r.result = host_testing::run_child(argv, options);
  return r;
}

// Three loads whose reflections are simple: 100 ohm (1/3), 50 + j50 ohm
// (0.2 + j0.4) and 25 ohm (-1/3), as an analyser writes them, comments and all.
const char* const three_loads =
    "! measured with care\n"
    "# MHz S RI R 50\n"
    "7.0  0.333333333333333333 0\n"
    "7.1  0.2 0.4\n"
    "7.2 -0.333333333333333333 0 ! last\n";

// After the review: printer on, the result table again, accepted, end.
constexpr const char* print_table_and_end = "AGEAL";

TEST(MeasurementRun, LoadTypesWhatAUserWouldType) {
  const Session loaded =
      run({"--load", "antenna.s1p"}, print_table_and_end, {{"antenna.s1p", three_loads}});
  ASSERT_EQ(loaded.result.status, 0) << loaded.result.err;
  EXPECT_EQ(loaded.result.err, "");
  const Session typed =
      run({}, std::string("C3\n7\n100\n0\n7.1\n50\n50\n7.2\n25\n0\n") + print_table_and_end);
  ASSERT_EQ(typed.result.status, 0) << typed.result.err;
  EXPECT_EQ(loaded.printed(), typed.printed());
  EXPECT_TRUE(loaded.log() == typed.log()) << "the screen logs differ";
  // The table names each frequency and load as typed.
  for (const char* shown : {"  7.0  100.0    0.0", "  7.1   50.0   50.0", "  7.2   25.0    0.0"})
    EXPECT_NE(loaded.printed().find(shown), std::string::npos) << shown;
}

TEST(MeasurementRun, TheRunStandsAtTheReviewOfTheMeasuredLoads) {
  const Session r = run({"--load", "antenna.s1p"}, "", {{"antenna.s1p", three_loads}});
  EXPECT_EQ(r.result.status, 3);
  const std::string log = r.log();
  const std::string last = log.substr(log.rfind("--- screen"));
  EXPECT_NE(last.find("A. Proceed results."), std::string::npos) << last;
  EXPECT_NE(last.find("B. Discard results."), std::string::npos) << last;
}

TEST(MeasurementRun, AtInterpolatesThePicked) {
  // Halfway between 7.0 and 7.1 the reflection is (1/3 + 0.2 + j0.4) / 2.
  const Session loaded = run({"--load", "antenna.s1p", "--at", "7.05,7.2"}, print_table_and_end,
                             {{"antenna.s1p", three_loads}});
  ASSERT_EQ(loaded.result.status, 0) << loaded.result.err;
  const std::complex<double> gamma(0.5 * (1.0 / 3 + 0.2), 0.2);
  const std::complex<double> z = 50.0 * (1.0 + gamma) / (1.0 - gamma);
  char keys[200];
  std::snprintf(keys, sizeof keys, "C2\n7.05\n%.9g\n%.9g\n7.2\n25\n0\n%s", z.real(), z.imag(),
                print_table_and_end);
  const Session typed = run({}, keys);
  EXPECT_EQ(loaded.printed(), typed.printed());
}

// The frequency column of the printed result table, row by row.
std::vector<std::string> printed_frequencies(const std::string& printed) {
  std::vector<std::string> column;
  const std::size_t rule = printed.find("=======   ====");
  std::size_t at = printed.find('\n', rule) + 1;
  while (at < printed.size()) {
    const std::size_t end = printed.find('\n', at);
    std::string row = printed.substr(at, end - at);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    at = end + 1;
    if (row.empty()) continue;
    if (row.starts_with("---")) break;
    column.push_back(row.substr(0, 7));
  }
  return column;
}

TEST(MeasurementRun, FrequenciesShowInTheTableAsTheHostReckons) {
  // What decides which frequencies the table shows alike, against the
  // table itself: halves of a tenth either way, the edge of its width.
  std::vector<std::vector<float>> runs = {{7.05f, 7.25f, 7.15f, 0.04f, 0.05f, 12.95f, 99999.94f,
                                           99999.96f, 1234.56f, 0.95f, 9.95f, 99.95f}};
  // And around the halves of tenths, a few steps of a float either side.
  std::mt19937 random(21);
  std::uniform_int_distribution<int> half(0, 200000), ulps(-3, 3);
  for (int run = 0; run < 4; ++run) {
    std::vector<float> mhz;
    for (int i = 0; i < 15; ++i) {
      float f = static_cast<float>((half(random) + 0.5) / 10);
      for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1)
        f = std::nextafter(f, k > 0 ? 1e9f : 0.0f);
      mhz.push_back(f);
    }
    runs.push_back(mhz);
  }
  for (const auto& mhz : runs) {
    std::string keys = "C" + std::to_string(mhz.size()) + "\n";
    for (const float f : mhz) keys += host::shortest_text(f) + "\n50\n0\n";
    const Session r = run({}, keys + print_table_and_end);
    ASSERT_EQ(r.result.status, 0) << r.result.err;
    const auto column = printed_frequencies(r.printed());
    ASSERT_EQ(column.size(), mhz.size()) << r.printed();
    for (std::size_t i = 0; i < mhz.size(); ++i)
      EXPECT_EQ(host::table_frequency_text(mhz[i]), column[i]) << host::shortest_text(mhz[i]);
  }
}

TEST(MeasurementRun, AtFrequenciesShownAlikeAreTakenWithAWarning) {
  const Session r = run({"--load", "antenna.s1p", "--at", "7.0,7.05,7.1,7.15,7.2"},
                        print_table_and_end, {{"antenna.s1p", three_loads}});
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err,
            "smithcalc: antenna.s1p: the table shows alike 7.05 and 7.1 MHz (as 7.1), 7.15 and "
            "7.2 MHz (as 7.2)\n");
  EXPECT_EQ(printed_frequencies(r.printed()),
            (std::vector<std::string>{"    7.0", "    7.1", "    7.1", "    7.2", "    7.2"}));
}

TEST(MeasurementRun, ANarrowSweepGivesFewerRowsAndSaysSo) {
  // A 40 m dipole swept as a NanoVNA does, 6.9 to 7.3 MHz in 101 points.
  std::string sweep = "# Hz S RI R 50\n";
  for (int i = 0; i <= 100; ++i)
    sweep += std::to_string(6900000 + 4000 * i) + " 0.1 " + std::to_string(i % 7) + "e-2\n";
  const Session r = run({"--load", "dipole.s1p"}, print_table_and_end, {{"dipole.s1p", sweep}});
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err,
            "smithcalc: dipole.s1p: the sweep from 6.9 to 7.3 MHz holds 5 of one decimal, not 15: "
            "the table has 5 rows (--at picks others)\n");
  EXPECT_EQ(printed_frequencies(r.printed()),
            (std::vector<std::string>{"    6.9", "    7.0", "    7.1", "    7.2", "    7.3"}));
}

TEST(MeasurementRun, PortPicksTheReflectionOfThatPort) {
  const char* two_port = "# MHz S RI R 50\n10 0.9 0 0.1 0 0.1 0 0.333333333333333333 0\n";
  const Session loaded =
      run({"--load", "amp.s2p", "--port", "2"}, print_table_and_end, {{"amp.s2p", two_port}});
  ASSERT_EQ(loaded.result.status, 0) << loaded.result.err;
  const Session typed = run({}, std::string("C1\n10\n100\n0\n") + print_table_and_end);
  EXPECT_EQ(loaded.printed(), typed.printed());
}

TEST(MeasurementRun, ABadFileStopsBeforeAnythingIsShown) {
  const struct {
    std::vector<std::string> args;
    const char* text;
    const char* message;
  } cases[] = {
      {{"--load", "a.s1p"}, "# MHz S RI\n1 0.5\n", "a.s1p:2: 1 number after the frequency"},
      {{"--load", "a.s1p"}, "# MHz S RI\n1 1 0\n", "a.s1p:2: S11 is exactly 1 at 1 MHz"},
      {{"--load", "a.s1p", "--at", "8"}, three_loads, "a.s1p:5: 8 MHz is above"},
      {{"--load", "a.s1p", "--port", "2"}, three_loads, "a.s1p: there is no port 2"},
      {{"--load", "none.s1p"}, "", "none.s1p: cannot be read: No such file or directory"},
      {{"--load", "a.s1p", "--at", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
       three_loads,
       "--at: more than 15 frequencies"},
      {{"--at", "7"}, three_loads, "--at and --port choose from the file of --load"},
      // The references of one port, then two ports: port 2 had none.
      {{"--load", "a.s1p", "--port", "2"},
       "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 1\n[Reference] 75\n"
       "[Number of Ports] 2\n[Network Data]\n1 0.2 0 0 0 0 0 0.2 0\n",
       "a.s1p:5: [Number of Ports] is given twice: first on line 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Session r = run(c.args, "AL", {{"a.s1p", c.text}});
    EXPECT_EQ(r.result.status, 2);
    EXPECT_NE(r.result.err.find(c.message), std::string::npos) << r.result.err;
    EXPECT_TRUE(r.result.err.starts_with("smithcalc: ")) << r.result.err;
    EXPECT_FALSE(file_exists(r.dir + "/log.txt"));
    EXPECT_FALSE(file_exists(r.dir + "/printer.txt"));
  }
  // A file's fault is one line, without the usage.
  const Session r = run({"--load", "a.s1p"}, "AL", {{"a.s1p", "<html>\n"}});
  EXPECT_EQ(r.result.err,
            "smithcalc: a.s1p:1: \"<html>\" is not a number (is this a "
            "Touchstone file?)\n");
}

TEST(MeasurementRun, SaveWritesTheDesignAtEachMenuAndReadsBack) {
  // Loaded and accepted; the menu is shown three times (Z is no choice).
  const Session r = run({"--load", "antenna.s1p", "--save", "design.s1p"}, "AZZL",
                        {{"antenna.s1p", three_loads}});
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  const std::string text = read_file(r.dir + "/design.s1p");
  EXPECT_TRUE(text.starts_with("! smithcalc design, written ")) << text;
  EXPECT_NE(text.find("\n# MHz S RI R 50\n"), std::string::npos) << text;
  const auto back = host::read_touchstone(text, "design.s1p");
  ASSERT_TRUE(back.ok()) << back.error();
  ASSERT_EQ(back->frequency_hz.size(), 3u);
  const double r_ohm[] = {100, 50, 25}, x_ohm[] = {0, 50, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::complex<double> z = 50.0 * (1.0 + back->gamma[i]) / (1.0 - back->gamma[i]);
    EXPECT_NEAR(z.real(), r_ohm[i], 1e-4) << i;
    EXPECT_NEAR(z.imag(), x_ohm[i], 1e-4) << i;
  }
  EXPECT_EQ(back->frequency_hz[1], 7.1e6);  // the float's shortest text, "7.1"
  // Nothing is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(r.dir)) ++entries;
  EXPECT_EQ(entries, 4);  // run.keys, antenna.s1p, log.txt, design.s1p
}

TEST(MeasurementRun, SaveLeavesOutAPointWithoutAReflectionOnce) {
  const Session r = run({"--save", "design.s1p"}, "C2\n7\n-50\n0\n8\n50\n0\nAZZL");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err,
            "smithcalc: design.s1p: point 1 left out: no finite reflection coefficient against "
            "50 ohm\n");
  const auto back = host::read_touchstone(read_file(r.dir + "/design.s1p"), "design.s1p");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->frequency_hz, std::vector<double>{8e6});
}

TEST(MeasurementRun, SaveThatCannotWriteWarnsAndTheRunGoesOn) {
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"no-such-dir/design.s1p", "No such file or directory"},
      {"a-directory", "not a regular file"},
      {"/dev/null", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Session r;
    {
      const std::string dir = make_temp_dir("save");
      std::filesystem::create_directory(dir + "/a-directory");
      write_file(dir + "/run.keys", "C1\n7\n50\n0\nAZZL");
      ChildOptions options;
      options.working_dir = dir;
      r.dir = dir;
      r.result = host_testing::run_child(
          {SMITHCALC_BINARY, "--headless", "--keys", "run.keys", "--save", c.path}, options);
    }
    // The run goes on to its end; the design was the one output asked
    // for, and it failed: a script can tell.
    EXPECT_EQ(r.result.status, 4);
    // Told once, though the menu was shown three times.
    EXPECT_EQ(r.result.err, std::string("smithcalc: cannot write the design ") + c.path + ": " +
                                c.reason + "; the run goes on\n");
    EXPECT_TRUE(std::filesystem::is_directory(r.dir + "/a-directory"));
    EXPECT_TRUE(std::filesystem::is_empty(r.dir + "/a-directory"));
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(MeasurementRun, SaveKeepsTheOldDesignUntilThereArePoints) {
  const std::string old = "! an older design\n# MHz S RI R 50\n1 0 0\n";
  const Session r = run({"--save", "design.s1p"}, "ZL", {{"design.s1p", old}});
  EXPECT_EQ(r.result.status, 0);
  EXPECT_EQ(read_file(r.dir + "/design.s1p"), old);
}

int entries_in(const std::string& dir) {
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++entries;
  return entries;
}

// A run killed while it writes the design (a file size limit, SIGXFSZ)
// leaves the old design whole and its temporary beside it; the next save to
// the same place takes the temporary over and leaves nothing beside.
TEST(MeasurementRun, WhatASaveKilledHalfWayLeftIsGoneAfterTheNext) {
  const std::string dir = make_temp_dir("killed");
  const std::string old = "! an older design\n# MHz S RI R 50\n1 0 0\n";
  write_file(dir + "/design.s1p", old);
  write_file(dir + "/run.keys", "C\nAL");  // the demonstration set: 15 points, some 600 bytes
  ChildOptions options;
  options.working_dir = dir;
  options.file_size_limit = 100;
  const std::vector<std::string> argv = {SMITHCALC_BINARY, "--headless", "--keys",
                                         "run.keys",       "--save",     "design.s1p"};
  const auto killed = host_testing::run_child(argv, options);
  ASSERT_EQ(killed.status, 128 + SIGXFSZ) << killed.err;
  EXPECT_EQ(read_file(dir + "/design.s1p"), old);
  ASSERT_EQ(entries_in(dir), 3) << "no temporary left: the fault did not happen";

  options.file_size_limit = 0;
  const auto again = host_testing::run_child(argv, options);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(read_file(dir + "/design.s1p").starts_with("! smithcalc design"));
  EXPECT_EQ(entries_in(dir), 2);  // run.keys, design.s1p
}

// What the system calls of a save say, as strace shows them: the temporary
// is synced after it is opened and before it is renamed, and the directory
// after the rename.
TEST(MeasurementRun, SaveSyncsTheFileBeforeTheRenameAndTheDirectoryAfter) {
  if (!host_testing::on_path("strace")) GTEST_SKIP() << "strace is needed";
  const std::string dir = make_temp_dir("synced");
  write_file(dir + "/run.keys", "C\nAZZL");
  ChildOptions options;
  options.working_dir = dir;
  // The sanitizer build's leak check cannot run under ptrace.
  const char* asan = std::getenv("ASAN_OPTIONS");
  options.set_env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
  const auto traced = host_testing::run_child(
      {"strace", "-f", "-qq", "-o", dir + "/trace", "-e",
       "trace=openat,fsync,fdatasync,rename,renameat,renameat2", SMITHCALC_BINARY, "--headless",
       "--keys", "run.keys", "--save", "design.s1p"},
      options);
  ASSERT_EQ(traced.status, 0) << traced.err;
  const std::regex opened(R"re(openat\(AT_FDCWD, "([^"]*)", ([A-Z_|]*).*\)\s+= (\d+))re");
  const std::regex synced(R"re(f(?:data)?sync\((\d+)\)\s+= 0)re");
  const std::regex renamed(
      R"re(rename(?:at2?)?\((?:AT_FDCWD, )?"([^"]*)", (?:AT_FDCWD, )?"([^"]*)".*\)\s+= 0)re");
  std::map<std::string, std::string> open_fds;    // fd -> path
  std::map<std::string, bool> synced_since_open;  // path -> synced since it was opened
  std::string renamed_to;                         // the last rename's directory, until synced
  int renames = 0;
  std::istringstream lines(read_file(dir + "/trace"));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, opened)) {
      open_fds[m[3]] = m[1];
      synced_since_open[m[1]] = false;
    } else if (std::regex_search(line, m, synced)) {
      const std::string& path = open_fds[m[1]];
      synced_since_open[path] = true;
      if (path == renamed_to) renamed_to.clear();
    } else if (std::regex_search(line, m, renamed)) {
      SCOPED_TRACE(line);
      EXPECT_TRUE(synced_since_open[m[1]]) << "renamed before it was synced";
      EXPECT_EQ(renamed_to, "") << "the directory of the rename before was not synced";
      const auto parent = std::filesystem::path(m[2].str()).parent_path().string();
      renamed_to = parent.empty() ? "." : parent;
      ++renames;
    }
  }
  EXPECT_EQ(renamed_to, "") << "the directory of the last rename was not synced";
  // The main menu three times with points, one design: written once.
  EXPECT_EQ(renames, 1);
}

TEST(MeasurementRun, SaveHoldsEveryMeasuredFrequencyAndSaysWhatItIs) {
  // One frequency in the table, three in the file; a shunt C kept.
  const Session r = run({"--load", "antenna.s1p", "--at", "7.05", "--save", "design.s1p"},
                        "ADF100\nAL", {{"antenna.s1p", three_loads}});
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  const std::string text = read_file(r.dir + "/design.s1p");
  for (const char* line : {"! source: antenna.s1p, port 1, 3 frequencies from 7 to 7.2 MHz\n",
                           "! parts, from the load to the transmitter:\n",
                           "!   1. shunt C 100 pF\n", "! normalising impedance 50 ohm\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  const auto back = host::read_touchstone(text, "design.s1p");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->frequency_hz, (std::vector<double>{7e6, 7.1e6, 7.2e6}));
  // 100 ohm across 100 pF at 7 MHz, the calculator's pi: 1 / (1/100 + j b).
  const double b = 7 * 2 * double(3.14159f) * 100 * 1e-6;
  const std::complex<double> want = 1.0 / std::complex<double>(0.01, b);
  const std::complex<double> z = 50.0 * (1.0 + back->gamma[0]) / (1.0 - back->gamma[0]);
  EXPECT_LT(std::abs(z - want), 1e-9 * std::abs(want)) << z << " " << want;
}

TEST(MeasurementRun, EveryDesignFileKeptCurrent) {
  const Session r =
      run({"--save", "d.s1p", "--network", "n.s2p", "--netlist", "n.cir", "--plot", "p.svg"},
          "C2\n7\n43\n30\n7.2\n60\n-10\nADB.5\nAL");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  for (const char* name : {"d.s1p", "n.s2p", "n.cir", "p.svg"})
    EXPECT_NE(read_file(r.dir + "/" + name).find("1. series L 0.5 uH"), std::string::npos) << name;
  EXPECT_TRUE(read_file(r.dir + "/n.cir").find("L1 tx ant ") != std::string::npos);
}

TEST(MeasurementRun, SaveThatCannotHoldTheDesignSaysWhyAndWritesNothing) {
  const Session r = run({"--save", "design.s1p"}, "C2\n10\n50\n0\n10\n60\n0\nAZZL");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  // Told once, though the main menu came three times.
  EXPECT_EQ(r.result.err,
            "smithcalc: design.s1p: not written: frequency 10 MHz is typed twice (points 1 and "
            "2): a Touchstone file holds each frequency once\n");
  EXPECT_FALSE(file_exists(r.dir + "/design.s1p"));
}

// {Save} writes the four files of the design where the program stands,
// beside the pictures, under the first free number; --record keeps it.
TEST(MeasurementRun, SaveStepWritesAllFourFiles) {
  const Session r =
      run({"--record", "again.keys"}, "C1\n7\n43\n30\nADF100\nA{Save}ADB1\nA{Undo}{Save}L");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  for (const char* number : {"0001", "0002"})
    for (const char* ending : {".s1p", ".s2p", ".cir", ".svg"})
      EXPECT_TRUE(file_exists(r.dir + "/smithcalc-design-" + number + ending)) << number << ending;
  // The second after the undo: the series L taken back.
  const std::string first = read_file(r.dir + "/smithcalc-design-0001.s1p");
  const std::string second = read_file(r.dir + "/smithcalc-design-0002.s1p");
  EXPECT_NE(first.find("!   1. shunt C 100 pF\n"), std::string::npos) << first;
  EXPECT_EQ(second.find("series L"), std::string::npos) << second;
  EXPECT_EQ(read_file(r.dir + "/again.keys"), "C1\n7\n43\n30\nADF100\nA{Save}ADB1\nA{Undo}{Save}L");
}

// A run that loaded a measurement, recorded and replayed as the manual
// tells (--keys REC --load FILE, the same --at): the recording holds {Load}
// where the loads were typed, and the replay writes the same design files,
// byte for byte, whether the loads came ahead of the script or at its own
// {Load} after the demonstration set.
TEST(MeasurementRun, ARecordingReplaysWithTheSameMeasurement) {
  const struct {
    const char* keys;
    const char* recorded;
  } cases[] = {
      {"ADF100\nA{Save}ADB.5\nA{Undo}L", "{Load}ADF100\nA{Save}ADB.5\nA{Undo}L"},
      {"C\nA{Load}ADF100\nA{Save}L", "C\nA{Load}ADF100\nA{Save}L"},
  };
  ChildOptions same_time;
  same_time.set_env = {{"SOURCE_DATE_EPOCH", "1767225600"}};
  const std::vector<std::string> measured = {"--load", "antenna.s1p", "--at", "7.05,7.2"};
  const std::vector<std::string> outputs = {"--save", "d.s1p", "--network", "n.s2p"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    std::vector<std::string> args = measured;
    args.insert(args.end(), outputs.begin(), outputs.end());
    std::vector<std::string> recording = args;
    recording.insert(recording.end(), {"--record", "again.keys"});
    const Session first = run(recording, c.keys, {{"antenna.s1p", three_loads}}, same_time);
    ASSERT_EQ(first.result.status, 0) << first.result.err;
    const std::string recorded = read_file(first.dir + "/again.keys");
    EXPECT_EQ(recorded, c.recorded);
    const Session again = run(args, recorded, {{"antenna.s1p", three_loads}}, same_time);
    ASSERT_EQ(again.result.status, 0) << again.result.err;
    for (const char* name :
         {"d.s1p", "n.s2p", "smithcalc-design-0001.s1p", "smithcalc-design-0001.s2p"}) {
      const std::string written = read_file(first.dir + "/" + name);
      EXPECT_NE(written.find("! source: antenna.s1p, port 1, 3 frequencies"), std::string::npos)
          << name << "\n"
          << written;
      EXPECT_TRUE(written == read_file(again.dir + "/" + name)) << name << " differs";
    }
  }
  // Without the file the recording is refused, naming the option to add.
  const Session alone = run({}, "{Load}ADF100\nAL");
  EXPECT_EQ(alone.result.status, 2);
  EXPECT_NE(alone.result.err.find("{Load} in the key script types the loads of a measurement: "
                                  "give its file with --load"),
            std::string::npos)
      << alone.result.err;
}

}  // namespace
