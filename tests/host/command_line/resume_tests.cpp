// --resume, --sessions and --no-history through the binary: a kept session
// taken up headless stands where it stood; a damaged or foreign one is
// refused with its name and status 2, before anything runs; headless runs
// keep nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/keys/key_notation.h"
#include "host/session/session_keeper.h"
#include "support/measured_file.h"

namespace host {
namespace {

using host_testing::ChildOptions;
using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::run_child;
using host_testing::write_file;

const char* const header = "smithcalc session 1\nstarted 2026-12-24 09:30:00 UTC\n";

// One way a kept session can be unusable, with the message it must give. For a FIFO or a directory
// the session text is not used, as there is no regular file to write it to.
struct Damaged {
  const char* what;
  std::string session;     // the file's content
  std::string copy;        // the measurement's copy beside it, if any
  const char* says;        // on standard error, after the file's name
  int resume = 1;          // --resume N
  bool fifo = false;       // the session file is a FIFO
  bool directory = false;  // ... or a directory
};

// googletest calls this to show the parameter of a failing case, which would otherwise be printed
// as raw bytes. It is found through the type's namespace, so it has to stay beside Damaged.
void PrintTo(const Damaged& c, std::ostream* out) { *out << c.what; }

const Damaged damaged_cases[] = {
    {"an empty file", "", "", ": not a session kept by smithcalc"},
    {"a foreign file", "<html>\n<body>\n", "", ": not a session kept by smithcalc"},
    {"a later version", "smithcalc session 2\nstarted x\n", "",
     ": a session of another version of smithcalc"},
    {"no start", "smithcalc session 1\n", "", ": line 2: no time the session started"},
    {"a last line cut short", std::string(header) + "key a", "", ": line 3 is cut short"},
    {"two keys in a key record", std::string(header) + "key ab\n", "",
     ": line 3: a key record holds one key"},
    {"a key of no name", std::string(header) + "key {Nope}\n", "", ": line 3: "},
    {"an unknown record", std::string(header) + "key a\nkeys b\n", "",
     ": line 4: not a record of a kept session"},
    {"a block of a measurement never named", std::string(header) + "block 1 C\n", "",
     ": line 3: no measurement 1 before"},
    {"measurements out of order", std::string(header) + "measurement 2 port 1 m.s1p\n", "",
     ": line 3: measurement 1 expected"},
    {"a measurement without its copy", std::string(header) + "measurement 1 port 1 m.s1p\n", "",
     ": line 3: the copy of m.s1p: "},
    {"a copy that is no measurement", std::string(header) + "measurement 1 port 1 m.s1p\n",
     "<html>\n", ": line 3: the copy "},
    {"a measurement of port 0", std::string(header) + "measurement 1 port 0 m.s1p\n",
     "# MHz S RI R 50\n7 0 0\n", ": line 3: a measurement needs its port and its name"},
    {"a record after the keeping stopped", std::string(header) + "key a\nstopped\nkey b\n", "",
     ": line 5: a record after the keeping stopped"},
    {"a record after the end", std::string(header) + "key a\nend\nkey b\n", "",
     ": line 5: a record after the end"},
    {"an end before any key", std::string(header) + "end\n", "", ": line 3: an end before any key"},
    {"keys after the program's end", std::string(header) + "key L\nkey a\n", "",
     ": the program ends before the last key; nothing is taken up"},
    {"a FIFO in its place", "", "", ": not a regular file", 1, true},
    {"a directory in its place", "", "", ": not a regular file", 1, false, true},
};

class DamagedSession : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedSession, IsRefusedNamedBeforeAnythingRuns) {
  const Damaged& c = GetParam();
  const std::string dir = make_temp_dir("resume");
  const std::string kept = dir + "/state/smithcalc";
  std::filesystem::create_directories(kept);
  const std::string session = kept + "/session-0001.txt";
  if (c.fifo)
    ASSERT_EQ(mkfifo(session.c_str(), 0600), 0);
  else if (c.directory)
    std::filesystem::create_directory(session);
  else
    write_file(session, c.session);
  // Written only where the case has one; the folder then holds two files instead of one, which the
  // count at the end allows for.
  if (!c.copy.empty()) write_file(kept + "/session-0001-1.s1p", c.copy);
  ChildOptions options;
  options.working_dir = dir;
  // The program keeps its sessions in the smithcalc folder under this one. Without it the test
  // would depend on the sessions of whoever runs it.
  options.set_env = {{"XDG_STATE_HOME", dir + "/state"}};
  // Opening a FIFO to read waits until someone writes to it, so a program that opened it without
  // looking first would hang; this limit turns that into a failure.
  options.timeout = std::chrono::seconds(10);
  // --resume is followed by another option here, so it has no number and means the last session,
  // the one just written.
  const auto result = run_child({SMITHCALC_BINARY, "--headless", "--resume", "--screen-log", "log",
                                 "--printer", "printer.txt"},
                                options);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  const std::string said = "smithcalc: " + session + c.says;
  EXPECT_TRUE(result.err.starts_with(said)) << result.err;
  // The first line break must also be the last character: unlike a bad command line, a damaged
  // session is told without the usage after it.
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  // Nothing was shown, printed or kept.
  EXPECT_EQ(read_file(dir + "/log"), "");
  EXPECT_FALSE(file_exists(dir + "/printer.txt"));
  // Counts the folder's entries: the session itself and its copy if there was one, so a refused
  // run may not add a session of its own.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept),
                          std::filesystem::directory_iterator()),
            c.copy.empty() ? 1 : 2);
}

// Cases are numbered in the order of the array, so a new one put in the middle shifts the numbers
// of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSession, testing::ValuesIn(damaged_cases));

// The surroundings shared by the tests below: sessions under dir, and no display or history
// setting inherited from the caller that could change the outcome. Sessions written by keep() land
// in the same place, so the program finds them.
ChildOptions with_state(const std::string& dir) {
  ChildOptions options;
  options.working_dir = dir;
  options.set_env = {{"XDG_STATE_HOME", dir + "/state"}};
  options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SMITHCALC_NO_HISTORY"};
  return options;
}

// Returns an empty list when the notation is bad, after marking the test as failed. ASSERT cannot
// be used here, as it leaves the function with a bare return and this one must return a value.
std::vector<Input> inputs(std::string_view notation) {
  auto parsed = parse_inputs(notation);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : std::vector<Input>{};
}

// The session of a window that ended with End, kept as the window keeps it.
void keep(const std::string& dir, const char* keys, const LoadSource* loads = nullptr) {
  // Each call leaves one more session, numbered after those already in the folder: the first
  // becomes session-0001 and the second session-0002.
  SessionKeeper keeper(dir + "/state/smithcalc", nullptr);
  // The loads go in ahead of the typed keys, as one block that names its measurement. The block is
  // 21 keys long, seven entries of three keys each with the line break counted, and the listing's
  // total includes them.
  if (loads) keeper.block(inputs("C2\n14\n50\n10\n21\n50\n-5\n"), loads);
  for (const Input& input : inputs(keys)) keeper.key(input);
  keeper.ended();
}

// Returns the text from the last heading but one up to the last heading, that is, the screen shown
// before the final one. The log needs at least two headings: if the second search finds nothing,
// substr is given npos and throws.
std::string last_screen(const std::string& log) {
  const std::size_t last = log.rfind("--- screen");
  const std::size_t before = log.rfind("--- screen", last - 1);
  return log.substr(before, last - before);
}

// Taken up headless, the session stands before its End, with its steps:
// an undo goes back as it would have gone, and no file is kept anew.
TEST(Resume, HeadlessStandsBeforeTheEnd) {
  const std::string dir = make_temp_dir("resume");
  keep(dir, "GC\nAD A100\nAL");
  keep(dir, "HxxxxL");  // the last, so --resume 2 is the first
  write_file(dir + "/undo.keys", "{Undo}");
  const auto resumed = run_child({SMITHCALC_BINARY, "--headless", "--resume", "2", "--keys",
                                  "undo.keys", "--screen-log", "resumed.log", "--printer", "p1"},
                                 with_state(dir));
  // Status 3 is what a run gives when its keys are used up before the program has ended; the
  // scripts that finish with L give 0.
  EXPECT_EQ(resumed.status, 3) << resumed.err;
  // The same keys as the kept session up to its first design step, so this run shows the screen
  // the undo should lead back to.
  write_file(dir + "/plain.keys", "GC\nA");
  const auto plain = run_child({SMITHCALC_BINARY, "--headless", "--keys", "plain.keys",
                                "--screen-log", "plain.log", "--printer", "p2"},
                               with_state(dir));
  EXPECT_EQ(plain.status, 3) << plain.err;
  // The first 13 characters are left out: the ten of the heading's fixed text and three more,
  // which belong to the place in the log and not to the screen.
  EXPECT_EQ(last_screen(read_file(dir + "/resumed.log")).substr(13),
            last_screen(read_file(dir + "/plain.log")).substr(13));
  // The printer lines of the kept session were printed when it ran.
  EXPECT_FALSE(file_exists(dir + "/p1"));
  // Still the two sessions made by keep(); neither headless run has added one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "/state/smithcalc"),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(Resume, NoSuchSession) {
  const std::string dir = make_temp_dir("resume");
  // There is no state folder at all yet, which must count as no sessions and not as an error of
  // its own.
  for (const char* n : {"1", "3"}) {
    const auto result = run_child({SMITHCALC_BINARY, "--headless", "--resume", n}, with_state(dir));
    EXPECT_EQ(result.status, 2);
    // Compared whole, so no usage follows: the number is a valid one and just has no session
    // behind it. The numbers refused further down do bring the usage.
    EXPECT_EQ(result.err, "smithcalc: no kept session " + std::string(n) + " in " + dir +
                              "/state/smithcalc (0 kept)\n");
  }
  keep(dir, "GL");
  const auto third = run_child({SMITHCALC_BINARY, "--headless", "--resume", "3"}, with_state(dir));
  EXPECT_EQ(third.err, "smithcalc: no kept session 3 in " + dir + "/state/smithcalc (1 kept)\n");
  // Only ten are kept; a measurement is not loaded over a session taken up.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--resume", "11"},
                                               {"--resume", "0"},
                                               {"--resume", "--load", "m.s1p"}}) {
    std::vector<std::string> argv = {SMITHCALC_BINARY, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto refused = run_child(argv, with_state(dir));
    EXPECT_EQ(refused.status, 2) << args[1];
    EXPECT_NE(refused.err.find("usage:"), std::string::npos) << refused.err;
  }
}

// --sessions: the last first, when each started, its keys, what it loaded
// and its last design's parts.
TEST(Resume, SessionsAreListed) {
  const std::string dir = make_temp_dir("resume");
  // Asking for the list when nothing was kept is not a failure: the status is 0 and the answer
  // goes to standard output.
  const auto none = run_child({SMITHCALC_BINARY, "--sessions"}, with_state(dir));
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "no kept sessions in " + dir + "/state/smithcalc\n");
  const LoadSource measured =
      measured_file("/home/a/dipole.s1p", 1, "# MHz S RI R 50\n14 0.2 0.1\n21 -0.3 0.4\n");
  // The 17 are 8 for the first step with its line break, 7 for the second, and the final A and L;
  // with the 21 of the loads the listing must say 38.
  keep(dir, "AD A100\nAD F10\nAL", &measured);  // 21 keys of the loads and 17
  keep(dir, "GL");
  // The newest file is damaged on purpose: it must take the first place in the list with its
  // reason, and the good sessions must still follow it.
  write_file(dir + "/state/smithcalc/session-0003.txt", "<html>\n");
  const auto listed = run_child({SMITHCALC_BINARY, "--sessions"}, with_state(dir));
  EXPECT_EQ(listed.status, 0) << listed.err;
  const std::string kept = dir + "/state/smithcalc";
  // The time is read from the file because it differs from run to run. It starts at 28, after the
  // 20 characters of the first line with its break and the 8 of "started ", and is 23 characters
  // long.
  const std::string started = read_file(kept + "/session-0001.txt").substr(28, 23);
  EXPECT_EQ(listed.out,
            "kept sessions in " + kept +
                ", the last first (smithcalc --resume N takes one up):\n"
                "  1  damaged: " +
                kept + "/session-0003.txt: not a session kept by smithcalc\n" + "  2  " +
                read_file(kept + "/session-0002.txt").substr(28, 23) +
                "  2 keys, ended  design: no loads\n"
                "  3  " +
                started +
                "  38 keys, ended  loaded /home/a/dipole.s1p  design: 2 loads: series C 100 pF, "
                "shunt C 10 pF\n");
}

// Headless runs keep nothing; --no-history and SMITHCALC_NO_HISTORY are
// for the window, and refused nowhere.
TEST(Resume, HeadlessKeepsNothing) {
  const std::string dir = make_temp_dir("resume");
  write_file(dir + "/k", "GC\nAGL");
  // Once as it is and once with --no-history, which must be accepted headless though there is
  // nothing for it to turn off.
  for (const std::vector<std::string>& more : {std::vector<std::string>{}, {"--no-history"}}) {
    std::vector<std::string> argv = {SMITHCALC_BINARY, "--headless", "--keys", "k"};
    argv.insert(argv.end(), more.begin(), more.end());
    EXPECT_EQ(run_child(argv, with_state(dir)).status, 0);
  }
  // Even the folder must not appear, so a run that made it and left it empty would fail.
  EXPECT_FALSE(file_exists(dir + "/state"));
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// A session whose keeping stopped (a full disk) is listed and taken up as
// ending early, at the step named.
TEST(Resume, ASessionThatEndsEarlySaysWhere) {
  const std::string dir = make_temp_dir("resume");
  // Made by hand, as no keeper runs in this test to create it.
  std::filesystem::create_directories(dir + "/state/smithcalc");
  // Two keys and then the stop, so the last step that can be taken up is step 2, the second G.
  write_file(dir + "/state/smithcalc/session-0001.txt",
             std::string(header) + "key G\nkey G\nstopped\n");
  const auto listed = run_child({SMITHCALC_BINARY, "--sessions"}, with_state(dir));
  // Looks for a part of the line, as the time in front of it is not what is tested.
  EXPECT_NE(listed.out.find("  2 keys, ends early after step 2 (G)  design: no loads"),
            std::string::npos)
      << listed.out;
  write_file(dir + "/keys", "L");
  const auto resumed = run_child(
      {SMITHCALC_BINARY, "--headless", "--resume", "--keys", dir + "/keys"}, with_state(dir));
  // A session that ends early is taken up all the same: the L from the keys file ends the program
  // with 0, and the early end is a single line on standard error.
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.err, "smithcalc: " + dir +
                             "/state/smithcalc/session-0001.txt ends early, after step 2 (G): "
                             "its keeping stopped there\n");
}

}  // namespace
}  // namespace host
