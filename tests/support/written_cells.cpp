/*
 * Runs one operation against a host that copies the text screen at key and line waits and ends the
 * run once the typed keys are used up. The platform is shared between runs, so run_operation
 * resets it first, and afterwards detaches its host and clears leftover keys.
 */
#include "support/written_cells.h"

#include <gtest/gtest.h>

#include "host/run/key_notation.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/program_state.h"
#include "state/start_up.h"

namespace testing_support {
namespace {

std::vector<std::string> written_rows() {
  std::vector<std::string> rows;
  for (int row = 0; row < platform::text_rows; ++row) {
    // Only trailing zero cells are cut: the cells A, 0, blank, 0 give A and two blanks.
    int end = platform::text_columns;
    while (end > 0 && platform::screen.chars[row][end - 1] == 0) --end;
    std::string text;
    for (int column = 0; column < end; ++column) {
      const std::uint8_t ch = platform::screen.chars[row][column];
      text += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    rows.push_back(text);
  }
  return rows;
}

class CellHost final : public platform::Host {
 public:
  explicit CellHost(CellRun& run) : run_(run) {}
  void wait_for_input(platform::WaitKind kind) override {
    if (kind != platform::WaitKind::line_continue) run_.screens.push_back(written_rows());
    // Checked after the snapshot, so the screen that found no key is kept too.
    if (!platform::key_waiting()) platform::end_run(platform::exit_script_ended);
  }
  void printer_output(std::string_view bytes) override { run_.printed += bytes; }
  void bell() override {}

 private:
  CellRun& run_;
};

}  // namespace

CellRun run_operation(std::string_view keys, void (*operation)()) {
  CellRun run;
  CellHost cells(run);
  platform::reset();
  platform::set_host(&cells);
  smith::new_run();
  std::string error;
  const auto parsed = host::parse_key_notation(keys, error);
  EXPECT_TRUE(parsed) << error;
  if (parsed)
    for (const platform::Key key : *parsed) platform::push_key(key);
  try {
    operation();
  } catch (const platform::RunEnded& ended) {
    run.status = ended.status;
  }
  run.after = written_rows();
  // The host is a local of this function, so the platform must let go of it before the return.
  platform::set_host(nullptr);
  platform::clear_keys();
  return run;
}

}  // namespace testing_support
