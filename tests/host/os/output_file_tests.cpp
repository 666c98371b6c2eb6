// The output-file writer in process: a file emptied only when first opened,
// and a removed file begun anew and told once (also to the host's listener).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/os/output_file.h"

namespace host {
namespace {

using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::write_file;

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

}  // namespace
}  // namespace host
