// The one reader of files read whole: the bytes of a regular file, a FIFO
// read to its writer's end, the limit, and a stop that breaks a wait; the
// same read a run of whole lines at a time; and
// the one writer: whole files replaced at once, never left half written,
// keeping what the file replaced was (its mode, its owner, a file the user
// may not write).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::write_file;

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WholeFile, TheBytesOfARegularFile) {
  const std::string dir = make_temp_dir("whole");
  std::string bytes = "C\n7\r\n";
  bytes += '\0';
  bytes += std::string(200000, 'x') + "\xff";
  write_file(dir + "/f", bytes);
  const auto read = read_whole_file(dir + "/f");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->text(), bytes);
  write_file(dir + "/empty", "");
  const auto empty = read_whole_file(dir + "/empty");
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_EQ(empty->text(), "");
}

TEST(WholeFile, WhatCannotBeReadSaysWhy) {
  const std::string dir = make_temp_dir("whole");
  const auto missing = read_whole_file(dir + "/none");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "cannot be read: No such file or directory");
  const auto directory = read_whole_file(dir);
  ASSERT_FALSE(directory.ok());
  EXPECT_EQ(directory.error(), "cannot be read: Is a directory");
  // Beyond the limit a regular file is refused by its size, unread: one
  // with no blocks on the disk.
  const int fd = open((dir + "/sparse").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(measurement_limit.bytes) + 1), 0);
  close(fd);
  const auto large = read_whole_file(dir + "/sparse");
  ASSERT_FALSE(large.ok());
  EXPECT_EQ(large.error(), "is larger than 512 MiB, the most that is read of a file");
}

// Every run a reading through FileLines gives, joined by newlines.
Result<std::string> runs_joined(const std::string& path, const ReadLimit& limit,
                                std::size_t* runs = nullptr) {
  auto file = FileLines::open(path, -1, limit);
  if (!file) return Failure{file.error()};
  std::string joined;
  std::string_view lines;
  for (std::size_t count = 0;; ++count) {
    const auto more = file->next(lines);
    if (!more) return Failure{more.error()};
    if (!*more) {
      if (runs) *runs = count;
      return joined;
    }
    if (count > 0) joined += '\n';
    joined += lines;
  }
}

TEST(FileLines, TheRunsAreTheFileCutOnlyAtNewlines) {
  // Shapes around the buffer of 32 KB: lines across its end, a line
  // several times as long, no newline at all, newlines only.
  std::string many;
  for (int i = 0; many.size() < 200000; ++i) many += std::to_string(i * 7919) + " 0.5 -0.25\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one line without its newline", "1 0.5 0"},
      {"one line", "1 0.5 0\n"},
      {"newlines only", std::string(70000, '\n')},
      {"many lines", many},
      {"many lines, the last unended", many + "12 0 0"},
      {"a line longer than the buffer", "# MHz\n!" + std::string(100000, 'c') + "\n1 0 0\n"},
      {"no newline, longer than the buffer", std::string(100000, 'x')},
  };
  const std::string dir = make_temp_dir("lines");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir + "/f", c.bytes);
    std::size_t runs = 0;
    const auto joined = runs_joined(dir + "/f", measurement_limit, &runs);
    ASSERT_TRUE(joined.ok()) << joined.error();
    EXPECT_EQ(*joined, c.bytes);
    if (c.bytes.size() > 70000 && c.bytes.find('\n') != std::string::npos) {
      EXPECT_GT(runs, 2u);
    }
  }
}

TEST(FileLines, TheLimitAndWhatCannotBeRead) {
  const std::string dir = make_temp_dir("lines");
  const ReadLimit small{1000, "1000 bytes"};
  write_file(dir + "/f", std::string(1001, '\n'));
  EXPECT_EQ(runs_joined(dir + "/f", small).error(),
            "is larger than 1000 bytes, the most that is read of a file");
  // A device is counted against the limit as it comes: /dev/zero has no
  // newline, so its one line grows until it is refused.
  EXPECT_EQ(runs_joined("/dev/zero", small).error(),
            "is larger than 1000 bytes, the most that is read of a file");
  write_file(dir + "/f", std::string(1000, '\n'));
  EXPECT_TRUE(runs_joined(dir + "/f", small).ok());
  EXPECT_EQ(runs_joined(dir + "/none", small).error(), "cannot be read: No such file or directory");
  EXPECT_EQ(runs_joined(dir, small).error(), "cannot be read: Is a directory");
}

TEST(WholeFile, AFifoIsReadToItsWritersEnd) {
  const std::string dir = make_temp_dir("whole");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string bytes(300000, 'k');  // more than a pipe holds
  std::thread writer([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);  // waits for the reader
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t put =
          write(fd, bytes.data() + at, std::min<std::size_t>(7000, bytes.size() - at));
      if (put <= 0) break;
      at += static_cast<std::size_t>(put);
    }
    close(fd);
  });
  const auto read = read_whole_file(fifo);
  writer.join();
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->text(), bytes);
}

TEST(WholeFile, AStopBreaksTheWaitForAWriter) {
  const std::string dir = make_temp_dir("whole");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  // The stop comes while the reader waits for a writer that never writes.
  std::thread stopper([&] {
    int writer = -1;
    while ((writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) std::this_thread::yield();
    ASSERT_EQ(write(writer, "AB", 2), 2);
    ASSERT_EQ(write(stop[1], "", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(writer);
  });
  const auto read = read_whole_file(fifo, stop[0]);
  stopper.join();
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), "was not read to its end: a stop signal came");
  close(stop[0]);
  close(stop[1]);
}

TEST(WriteWholeFile, ReplacesTheFileAndLeavesNothingBeside) {
  const std::string dir = make_temp_dir("whole");
  const std::string path = dir + "/design.s2p";
  write_file(path, "old content that is longer than the new\n");
  const auto written = write_whole_file(path, "new\n");
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(read_file(path), "new\n");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"design.s2p"});
  // The permissions a file made by open(2) would have.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// The rename would put a plain file where the link or the FIFO stood.
TEST(WriteWholeFile, WritesThroughALinkAndRefusesAFifo) {
  const std::string dir = make_temp_dir("whole");
  write_file(dir + "/design.s1p", "old\n");
  std::filesystem::create_symlink("design.s1p", dir + "/latest.s1p");
  const auto through_link = write_whole_file(dir + "/latest.s1p", "new\n");
  ASSERT_TRUE(through_link) << through_link.error();
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/latest.s1p"));
  EXPECT_EQ(read_file(dir + "/design.s1p"), "new\n");

  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  const auto to_fifo = write_whole_file(dir + "/pipe", "new\n");
  ASSERT_FALSE(to_fifo);
  EXPECT_EQ(to_fifo.error(), "not a regular file");
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"design.s1p", "latest.s1p", "pipe"}));
}

TEST(WriteWholeFile, AFailureLeavesWhatWasThere) {
  const std::string dir = make_temp_dir("whole");
  const auto missing = write_whole_file(dir + "/missing/design.s2p", "new\n");
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().empty());
  // A directory in the way: the rename fails, and no temporary stays.
  std::filesystem::create_directory(dir + "/design.s2p");
  const auto directory = write_whole_file(dir + "/design.s2p", "new\n");
  ASSERT_FALSE(directory);
  EXPECT_FALSE(directory.error().empty());
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"design.s2p"});
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/design.s2p"));
  EXPECT_FALSE(file_exists(dir + "/missing"));
}

// A private file stays private, a shared one shared; root gives the new
// file to the old one's owner.
TEST(WriteWholeFile, KeepsTheModeAndTheOwnerOfTheFileItReplaces) {
  const std::string dir = make_temp_dir("whole");
  const passwd* nobody = getpwnam("nobody");
  const bool give_away = geteuid() == 0 && nobody;
  for (const mode_t mode : {0600, 0640, 0604, 0755, 0660}) {
    SCOPED_TRACE(mode);
    const std::string path = dir + "/design.s1p";
    write_file(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    if (give_away) {
      ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const auto written = write_whole_file(path, "new\n");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(read_file(path), "new\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    if (give_away) {
      EXPECT_EQ(info.st_uid, nobody->pw_uid);
      EXPECT_EQ(info.st_gid, nobody->pw_gid);
    } else {
      EXPECT_EQ(info.st_uid, geteuid());
    }
    std::filesystem::remove(path);
  }
}

TEST(WriteWholeFile, RefusesAFileTheUserCouldNotWrite) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root may write any file; the fault table's save_read_only_file row runs "
                    "the program as the user 'nobody' for it";
  const std::string dir = make_temp_dir("whole");
  const std::string path = dir + "/kept.s1p";
  write_file(path, "old\n");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const auto written = write_whole_file(path, "new\n");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "Permission denied");
  EXPECT_EQ(read_file(path), "old\n");
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"kept.s1p"});
}

// The longest names a file may have, in ASCII and in two-byte UTF-8
// characters: no room is left for the temporary's ending.
TEST(WriteWholeFile, ANameOfTheLongestLengthSaves) {
  std::string accented;
  for (int i = 0; i < 127; ++i) accented += "\u00e9";
  for (const std::string& name : {std::string(254, 'd'), std::string(255, 'd'), accented}) {
    SCOPED_TRACE(name.size());
    const std::string dir = make_temp_dir("whole");
    for (const char* text : {"first\n", "second\n"}) {
      const auto written = write_whole_file(dir + "/" + name, text);
      ASSERT_TRUE(written) << written.error();
      EXPECT_EQ(read_file(dir + "/" + name), text);
      EXPECT_EQ(names_in(dir), std::vector<std::string>{name});
    }
  }
}

}  // namespace
}  // namespace host
