// The headless host's screen log, snapshots and recordings, as files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "support/png_read.h"

namespace {

using host_testing::Child;
using host_testing::ChildOptions;
using host_testing::eventually;
using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::run_child;
using host_testing::write_file;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ScreenLog, EntriesAtEveryWaitAndAtTheEnd) {
  const std::string dir = make_temp_dir("log");
  write_file(dir + "/keys", "xGL");
  ChildOptions options;
  options.working_dir = dir;
  const auto result = run_child({SMITHCALC_BINARY, "--headless", "--keys", "keys", "--screen-log",
                                 "log.txt", "--snapshot-dir", "."},
                                options);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string log = read_file(dir + "/log.txt");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  const auto lines = lines_of(log);
  // Four entries of a header and 30 rows: the menu, after x, after G, end.
  ASSERT_EQ(lines.size(), 4u * 31u);
  const char* headers[] = {"--- screen 1 key", "--- screen 2 key", "--- screen 3 key",
                           "--- screen 4 end"};
  for (int entry = 0; entry < 4; ++entry) {
    const std::size_t top = entry * 31u;
    EXPECT_EQ(lines[top], headers[entry]);
    for (std::size_t row = 1; row <= 30; ++row) {
      const std::string& text = lines[top + row];
      EXPECT_TRUE(text.empty() || text.back() != ' ') << "trailing blank, entry " << entry;
      EXPECT_LE(text.size(), 80u * 3u);  // 80 cells, at most 3 UTF-8 bytes each
      EXPECT_EQ(text.find("--- screen"), std::string::npos);
    }
  }
  // Row 3 of the menu, as the menu shows it from column 4.
  EXPECT_EQ(lines[1 + 3], "    A. Smith-chart impedance.");
  EXPECT_EQ(lines[1 + 9], "    G. Printer OFF.");
  EXPECT_EQ(lines[31 * 2 + 1 + 9].substr(4), "G. PRINTER ON");
  // A picture for every entry, numbered from 1, and no more.
  for (int n = 1; n <= 4; ++n) {
    const std::string name = dir + "/screen-000" + std::to_string(n) + ".png";
    const auto image = testing_support::read_png(name);
    EXPECT_TRUE(image.ok) << name;
    EXPECT_EQ(image.width, 640u);
  }
  EXPECT_FALSE(file_exists(dir + "/screen-0005.png"));
  EXPECT_FALSE(file_exists(dir + "/screen-0000.png"));
}

TEST(Recording, ReplayIsIdentical) {
  const std::string dir = make_temp_dir("record");
  // CR LF, {{}, and keys of every written form the menu passes over.
  write_file(dir + "/keys",
             "x{F1}{Alt-Q}{Ctrl-B}{Scan-84}{Char-200}{{}{Left}{Del}{Esc}{Tab}7\r\nG{Home}GL");
  ChildOptions options;
  options.working_dir = dir;
  const auto first = run_child({SMITHCALC_BINARY, "--headless", "--keys", "keys", "--record",
                                "rec1", "--screen-log", "log1"},
                               options);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string rec1 = read_file(dir + "/rec1");
  EXPECT_EQ(rec1, "x{F1}{Alt-Q}{Ctrl-B}{Scan-84}{Char-200}{{}{Left}{Del}{Esc}{Tab}7\nG{Home}GL");
  const auto second = run_child({SMITHCALC_BINARY, "--headless", "--keys", "rec1", "--record",
                                 "rec2", "--screen-log", "log2"},
                                options);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(read_file(dir + "/rec2"), rec1);
  EXPECT_EQ(read_file(dir + "/log2"), read_file(dir + "/log1"));
  // A wait before each of the 17 keys, and the end.
  EXPECT_EQ(lines_of(read_file(dir + "/log1")).size(), 18u * 31u);
}

// `--screen-log -`: the log on standard output, each entry there as soon
// as its wait comes, so that a reader (a screen reader in a terminal)
// follows the run. A printer FIFO without a reader holds the run at the
// result table; the screens before it must be out already.
TEST(ScreenLog, StandardOutputAsTheRunGoes) {
  const std::string dir = make_temp_dir("log-stdout");
  write_file(dir + "/keys", "GC\nAL");
  ChildOptions options;
  options.working_dir = dir;
  const auto whole = run_child({SMITHCALC_BINARY, "--headless", "--keys", "keys", "--screen-log",
                                "log.txt", "--printer", "/dev/null"},
                               options);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string log = read_file(dir + "/log.txt");

  ASSERT_EQ(mkfifo((dir + "/printer").c_str(), 0600), 0);
  Child program;
  ASSERT_TRUE(program.start({SMITHCALC_BINARY, "--headless", "--keys", "keys", "--screen-log", "-",
                             "--printer", "printer"},
                            options));
  // The menu, the menu with the printer on, and the load entry's prompt.
  const std::string before_table = log.substr(0, log.find("--- screen 4 "));
  ASSERT_TRUE(eventually([&] { return program.out().size() >= before_table.size(); }))
      << program.out();
  EXPECT_TRUE(program.running());
  EXPECT_EQ(program.out(), before_table);
  {
    const int reader = open((dir + "/printer").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(program.wait(std::chrono::seconds(20)), 0) << program.err();
    close(reader);
  }
  EXPECT_EQ(program.out(), log);
  EXPECT_EQ(program.err(), "");
  EXPECT_FALSE(file_exists(dir + "/-"));
}

}  // namespace
