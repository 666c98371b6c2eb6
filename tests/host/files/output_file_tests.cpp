// The output-file writer in process: a file emptied only when first opened,
// a removed file begun anew and told once (also to the host's listener),
// and whole files replaced at once, never left half written, keeping what
// the file replaced was (its mode, its owner, a file the user may not write).
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/files/output_file.h"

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

TEST(OutputFile, EmptiedAtTheFirstOpenOnlyAndAppendedToWhenOpenedAgain) {
  const std::string path = make_temp_dir("output") + "/screen.log";
  write_file(path, "an earlier run\n");
  OutputFile file(path, "the screen log", OutputFile::Start::replace);
  EXPECT_EQ(read_file(path), "an earlier run\n") << "opened at the first write, not before";
  EXPECT_TRUE(file.write("one\n"));
  file.close();  // as after a failed write
  EXPECT_TRUE(file.write("two\n"));
  EXPECT_EQ(read_file(path), "one\ntwo\n");
}

TEST(OutputFile, RemovedWhileOpenIsToldOnceAndBegunAnew) {
  const std::string path = make_temp_dir("output") + "/keys.rec";
  OutputFile file(path, "the recording", OutputFile::Start::replace);
  std::vector<std::string> heard;
  file.warning().on_warning([&](const std::string& warning) { heard.push_back(warning); });
  EXPECT_TRUE(file.write("A"));
  testing::internal::CaptureStderr();
  std::filesystem::remove(path);
  EXPECT_TRUE(file.write("B"));
  std::filesystem::remove(path);
  EXPECT_TRUE(file.write("C"));
  EXPECT_TRUE(file.write("D"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_file(path), "CD");
  EXPECT_EQ(err, "smithcalc: cannot write the recording " + path +
                     ": it was removed while open; a new one is begun; the run goes on\n");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ("smithcalc: " + heard[0] + "; the run goes on\n", err);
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
