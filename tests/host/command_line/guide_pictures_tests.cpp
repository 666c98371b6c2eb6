// The guide's pictures drawn in-process, where the pixels are drawn at
// once (the program defers them; its guide_picture tests check that way):
// the last snapshot of each key script equals the committed picture byte
// for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/command_line/command_line.h"
#include "platform/screen.h"

namespace {

namespace fs = std::filesystem;

const fs::path scripts = fs::path(SMITHCALC_SOURCE_DIR) / "docs" / "scripts";

// The directory is listed when the test program runs, so a new .keys file becomes a test without a
// change here. Sorted, because directory_iterator promises no order.
std::vector<std::string> script_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scripts))
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GuidePicture : public testing::TestWithParam<std::string> {};

TEST_P(GuidePicture, DrawnEagerlyIsTheCommittedPicture) {
  ASSERT_EQ(platform::pixel_drawing(), platform::PixelDrawing::eager);
  const std::string name = GetParam();
  const std::string shots = host_testing::make_temp_dir("guide");
  std::vector<std::string> args = {
      "smithcalc", "--headless",       "--keys",         scripts / (name + ".keys"),
      "--printer", shots + "/printer", "--snapshot-dir", shots};
  // More options, one a line, with paths seen from the scripts' directory;
  // the run stands in the pictures' directory, where what it writes lands.
  std::ifstream more(scripts / (name + ".args"));
  for (std::string line; std::getline(more, line);)
    if (!line.empty()) args.push_back(args.back() == "--load" ? (scripts / line).string() : line);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const fs::path before = fs::current_path();
  fs::current_path(shots);
  testing::internal::CaptureStderr();
  const int status = host::run_command_line(static_cast<int>(args.size()), argv.data(), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  fs::current_path(before);
  ASSERT_EQ(status, 3) << "the script must stop while the program waits: " << said;

  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(shots))
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  ASSERT_FALSE(pictures.empty());
  const fs::path last = *std::max_element(pictures.begin(), pictures.end());
  const fs::path committed = fs::path(SMITHCALC_SOURCE_DIR) / "docs" / "images" / (name + ".png");
  EXPECT_TRUE(bytes_of(last) == bytes_of(committed)) << last << " differs from " << committed;
  fs::remove_all(shots);
}

INSTANTIATE_TEST_SUITE_P(Guide, GuidePicture, testing::ValuesIn(script_names()),
                         [](const testing::TestParamInfo<std::string>& script) {
                           std::string name = script.param;
                           // GoogleTest allows no hyphen in a test name: "two-loads" becomes
                           // "two_loads". Scripts that differ only in - and _ would clash.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
