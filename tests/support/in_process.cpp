/*
 * Runs program code inside the test process against a FakeHost and reads the results from the
 * global screen and key queue. Because that state is shared, a run first resets the platform, then
 * installs the host and starts a new run, and only then presets fields and types keys.
 */
#include "support/in_process.h"

#include <sstream>

#include "host/keys/key_notation.h"
#include "host/run/screen_text.h"
#include "menu/start_up.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace testing_support {

std::vector<platform::Key> keys_of(std::string_view notation) {
  auto parsed = host::parse_key_notation(notation);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? std::move(*parsed) : std::vector<platform::Key>{};
}

void type_ahead(std::string_view notation) {
  for (const platform::Key key : keys_of(notation)) platform::push_key(key);
}

std::vector<std::string> screen_rows() {
  std::vector<std::string> rows;
  std::istringstream text(host::screen_text());
  for (std::string row; std::getline(text, row);) rows.push_back(row);
  return rows;
}

std::vector<std::string> written_rows() {
  std::vector<std::string> rows;
  for (int row = 0; row < platform::text_rows; ++row) {
    // A cell of 0 was never written, while a printed blank holds a space. Cells 'A', ' ', 0, 0
    // therefore give "A ", and a 0 before the last written cell becomes a blank to keep the
    // columns.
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

// `count` must not exceed the number of rows.
std::vector<std::string> top(const std::vector<std::string>& rows, std::size_t count) {
  return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count)};
}

OperationRun run_operation(std::string_view keys, const std::function<void()>& operation,
                           const std::function<void()>& prepare) {
  OperationRun run;
  FakeHost host;
  host.on_wait = [&run](platform::WaitKind kind) {
    run.waits.push_back(kind);
    run.cursor_shown.push_back(platform::screen.cursor_visible);
    // A line_continue wait adds no screen, so indexes into `screens` can lag behind those into
    // `waits`.
    if (kind != platform::WaitKind::line_continue) run.screens.push_back(written_rows());
  };
  platform::reset();
  const InCharge in_charge(host);
  smith::new_run();
  if (prepare) prepare();
  type_ahead(keys);
  try {
    operation();
  } catch (const platform::RunEnded& ended) {
    // Only RunEnded is caught; a normal return leaves status at -1.
    run.status = ended.status;
  }
  run.after = written_rows();
  run.screen = screen_rows();
  run.printed = host.printed;
  run.bells = host.bells;
  while (platform::pop_key()) ++run.keys_left;
  // Counting the unread keys has also emptied the queue for the next run.
  return run;
}

void FreshProgram::SetUp() {
  host.on_wait = [this](platform::WaitKind kind) { waits.push_back(kind); };
  platform::reset();
  platform::set_host(&host);
  smith::new_run();
}

// The host is a member of the fixture, so the global pointer must be dropped before it is
// destroyed.
void FreshProgram::TearDown() {
  platform::set_host(nullptr);
  platform::clear_keys();
}

}  // namespace testing_support
