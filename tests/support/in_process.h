// The program in-process with the fake host: one operation run with keys
// typed ahead, and a fixture for tests that drive it call by call.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "support/fake_host.h"

namespace testing_support {

// The keys of `notation` (key notation); a notation that does not parse
// fails the test and gives none.
std::vector<platform::Key> keys_of(std::string_view notation);
// Types the keys of `notation` ahead.
void type_ahead(std::string_view notation);

// The 30 rows as the screen log shows them: trailing blanks removed.
std::vector<std::string> screen_rows();
// The 30 rows exactly as text output wrote them: each runs up to the last
// cell that was written, so printed trailing blanks stay visible.
std::vector<std::string> written_rows();
// The first `count` of `rows`.
std::vector<std::string> top(const std::vector<std::string>& rows, std::size_t count);

struct OperationRun {
  int status = -1;  // -1: the operation returned; else the status it ended the run with
  std::vector<platform::WaitKind> waits;          // every wait, in order
  std::vector<bool> cursor_shown;                 // the cursor at each wait
  std::vector<std::vector<std::string>> screens;  // written rows at every key or line wait
  std::vector<std::string> after;                 // written rows once it is over
  std::vector<std::string> screen;                // screen_rows() once it is over
  std::string printed;
  int bells = 0;
  std::size_t keys_left = 0;  // typed-ahead keys it did not read

  bool returned() const { return status == -1; }
};

// Runs `operation` on a cleared screen from the state of a new run, after
// `prepare` (to preset fields) and with `keys` (key notation) typed ahead.
OperationRun run_operation(std::string_view keys, const std::function<void()>& operation,
                           const std::function<void()>& prepare = {});

// A test on the program as at launch, on a cleared screen, with `host` in
// charge; the test types ahead and calls the program itself.
class FreshProgram : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeHost host;
  std::vector<platform::WaitKind> waits;  // every wait, in order
};

}  // namespace testing_support
