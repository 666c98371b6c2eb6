// The exit statuses of the real binary, the way a shell script sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using host_testing::ChildOptions;
using host_testing::make_temp_dir;
using host_testing::run_child;

ChildOptions in_fresh_dir(const char* tag) {
  ChildOptions options;
  options.working_dir = make_temp_dir(tag);
  options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
  return options;
}

TEST(ExitStatus, EndChoiceIsZero) {
  for (const char* keys : {"L", "l", "xyzL", "{F1}{Esc}L"}) {
    ChildOptions options = in_fresh_dir("exit");
    options.stdin_text = keys;
    const auto result = run_child({SMITHCALC_BINARY, "--headless", "--keys", "-"}, options);
    EXPECT_EQ(result.status, 0) << keys << ": " << result.err;
    EXPECT_EQ(result.err, "") << keys;
  }
}

TEST(ExitStatus, ScriptRunningOutIsThree) {
  for (const char* keys : {"", "x", "GG"}) {
    ChildOptions options = in_fresh_dir("exit");
    host_testing::write_file(options.working_dir + "/k", keys);
    const auto result = run_child({SMITHCALC_BINARY, "--headless", "--keys", "k"}, options);
    EXPECT_EQ(result.status, 3) << keys;
    EXPECT_NE(result.err.find("ran out"), std::string::npos) << result.err;
  }
  // Without --keys the script is empty: it runs out at the first wait.
  const auto result = run_child({SMITHCALC_BINARY, "--headless"}, in_fresh_dir("exit"));
  EXPECT_EQ(result.status, 3);
  EXPECT_FALSE(result.err.empty());
}

TEST(ExitStatus, NoDisplayIsOne) {
  ChildOptions options = in_fresh_dir("exit");
  options.stdin_text = "L";
  // The video driver SDL would pick with no display at all.
  options.unset_env.push_back("SDL_VIDEODRIVER");
  const auto result = run_child({SMITHCALC_BINARY, "--keys", "-"}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Illegal function call\n")) << result.err;
  EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
  // The host's reason is on the line after the error report.
  const std::string reason = result.err.substr(result.err.find('\n') + 1);
  EXPECT_GT(reason.find('\n'), std::string("smithcalc: ").size()) << result.err;
}

TEST(ExitStatus, WindowProgramMissingIsOne) {
  // smithcalc alone, without the window program beside it (nor installed):
  // the window cannot be had, but the headless host still runs.
  ChildOptions options = in_fresh_dir("exit");
  const std::string lonely = options.working_dir + "/smithcalc";
  ASSERT_EQ(std::system(("cp " + std::string(SMITHCALC_BINARY) + " " + lonely).c_str()), 0);
  const auto window = run_child({lonely}, options);
  EXPECT_EQ(window.status, 1);
  EXPECT_TRUE(window.err.starts_with("Illegal function call\n")) << window.err;
  EXPECT_NE(window.err.find("smithcalc-window"), std::string::npos) << window.err;
  EXPECT_NE(window.err.find("--headless"), std::string::npos) << window.err;

  options.stdin_text = "L";
  EXPECT_EQ(run_child({lonely, "--headless", "--keys", "-"}, options).status, 0);
}

}  // namespace

namespace {

// A full disk under every output the run asked for: status 4, each told;
// one output written keeps the status the run had.
TEST(ExitStatus, EveryOutputFailedIsFour) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {"printer, recording and log on a full disk",
       {"--printer", "/dev/full", "--record", "/dev/full", "--screen-log", "/dev/full"},
       4},
      {"the design's file too", {"--printer", "/dev/full", "--save", "/dev/full/d.s1p"}, 4},
      {"the printer alone, which printed", {"--printer", "/dev/full"}, 4},
      {"the log fails, the printer is written", {"--screen-log", "/dev/full"}, 0},
      {"nothing asked but the printer, which printed nothing", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChildOptions options = in_fresh_dir("exit");
    options.stdin_text = c.args.empty() ? "L" : "GC\nAC\nAL";
    std::vector<std::string> argv = {SMITHCALC_BINARY, "--headless", "--keys", "-"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto result = run_child(argv, options);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.status == 4) {
      EXPECT_NE(result.err.find("smithcalc: cannot write "), std::string::npos);
    }
  }
}

}  // namespace
