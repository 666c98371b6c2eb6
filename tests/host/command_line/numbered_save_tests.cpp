// {Save} when runs share a folder, or cannot write in it: two runs saving
// at once never share a number nor lose a save, and every set holds one
// design in all its files; a folder that cannot be written is told once
// for each save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "child_process.h"

namespace {

using namespace std::chrono_literals;
using host_testing::Child;
using host_testing::ChildOptions;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::run_child;
using host_testing::write_file;

// Each run saves this often, so two runs together must leave 24 sets.
constexpr int saves = 12;
constexpr const char* endings[] = {".s1p", ".s2p", ".cir", ".svg"};

// The value in pf ends up as the design's shunt C, which is how a saved file is traced back to its
// run. The saves follow each other with no key between them, which gives two runs the best chance
// to meet; the closing L ends the program.
std::string script(const char* pf) {
  std::string keys = std::string("C1\n7\n43\n30\nADF") + pf + "\nA";
  for (int i = 0; i < saves; ++i) keys += "{Save}";
  return keys + "L";
}

TEST(NumberedSave, TwoRunsAtOnceNeverShareASet) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const std::string dir = make_temp_dir("save-race");
    write_file(dir + "/a.keys", script("100"));
    write_file(dir + "/b.keys", script("200"));
    ChildOptions options;
    options.working_dir = dir;
    Child a, b;
    // Both are started before either is waited for; run one after the other, they would not
    // compete for a number.
    ASSERT_TRUE(a.start({SMITHCALC_BINARY, "--headless", "--keys", "a.keys"}, options));
    ASSERT_TRUE(b.start({SMITHCALC_BINARY, "--headless", "--keys", "b.keys"}, options));
    EXPECT_EQ(a.wait(60s), 0) << a.err();
    EXPECT_EQ(b.wait(60s), 0) << b.err();
    EXPECT_EQ(a.err() + b.err(), "");
    int of_100 = 0, of_200 = 0;
    // Numbers 0001 to 0024 must all be there with no gap, and 0025 must not, so a lost save and a
    // surplus one both fail.
    for (int n = 1; n <= 2 * saves; ++n) {
      char number[8];
      std::snprintf(number, sizeof number, "%04d", n);
      const std::string base = dir + "/smithcalc-design-" + number;
      std::string design;
      for (const char* ending : endings) {
        const std::string text = read_file(base + ending);
        const bool is_100 = text.find("shunt C 100 pF") != std::string::npos;
        const bool is_200 = text.find("shunt C 200 pF") != std::string::npos;
        // Just one of the two values must be found: an empty file has neither and a mixed one has
        // both, and in each case the flags are equal.
        ASSERT_NE(is_100, is_200) << base << ending;
        const std::string which = is_100 ? "100" : "200";
        // The first ending settles whose set this is, and the other three must agree.
        if (design.empty()) design = which;
        EXPECT_EQ(which, design) << base << ending << ": a set of two designs";
      }
      (design == "100" ? of_100 : of_200)++;
    }
    EXPECT_EQ(of_100, saves);
    EXPECT_EQ(of_200, saves);
    EXPECT_FALSE(std::filesystem::exists(dir + "/smithcalc-design-0025.s1p"));
  }
}

TEST(NumberedSave, AFolderThatCannotBeWrittenIsToldOncePerSave) {
  const std::string dir = make_temp_dir("save-read-only");
  write_file(dir + "/keys", "C1\n7\n43\n30\nADF100\nA{Save}{Save}L");
  chmod(dir.c_str(), 0555);
  ChildOptions options;
  options.working_dir = dir;
  // Root can write whatever the mode bits say, so the refusal needs a run without those rights.
  options.unprivileged = true;
  const auto run = run_child(
      {SMITHCALC_BINARY, "--headless", "--keys", "keys", "--printer", "/dev/null"}, options);
  chmod(dir.c_str(), 0755);
  // One line for each {Save}, not one for each of the four files in a set.
  EXPECT_EQ(run.err,
            "smithcalc: nothing saved in .: Permission denied\n"
            "smithcalc: nothing saved in .: Permission denied\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "/smithcalc-design-0001.s1p"));
}

}  // namespace
