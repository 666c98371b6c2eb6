// Typed lines from arbitrary bytes: every byte is a key (0 is followed by a
// scan code), so Backspace (8), Enter (13), Ctrl-C (3), characters 128-255
// and lines past 255 characters all occur. The first byte picks the reader.
//
// Checked: the readers never fail and always end by Enter or by the run's
// end; a stored number is finite and is the value of the accepted line; a
// stored text is part of that line; the cursor stays on the screen.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "menu/start_up.h"
#include "platform/screen.h"
#include "services/value_input.h"
#include "state/program_state.h"
#include "support/fake_host.h"

namespace {

constexpr std::size_t max_line_length = 255;

// The line as the reader keeps it: what it echoes, less what Backspace
// took back; other control characters and keys without a code are ignored.
struct LineModel {
  std::string line;
  void key(platform::Key key) {
    if (key.ch == 8) {
      if (!line.empty()) line.pop_back();
    } else if (key.ch >= 32 && key.ch != 127 && line.size() < max_line_length) {
      line += static_cast<char>(key.ch);
    }
  }
};

void check_cursor() {
  using platform::screen;
  FUZZ_CHECK(screen.cursor_column >= 0 && screen.cursor_column < platform::text_columns &&
                 screen.cursor_row >= 0 && screen.cursor_row < platform::text_rows,
             "cursor at column %d row %d", screen.cursor_column, screen.cursor_row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  ++data;
  --size;

  if (mode == 2) {
    // A stored text converted: any bytes at all.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = smith::text_to_number(text);
    FUZZ_CHECK(!std::isnan(value), "text_to_number gave NaN");
    return 0;
  }

  std::vector<platform::Key> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back({0, data[++i]});
    } else {
      keys.push_back({data[i], 0});
    }
  }

  // Counts the keys taken: the reader waits once before each key it takes.
  std::size_t taken = 0;
  std::size_t line_start = 0;  // index of the first key of the last line
  testing_support::FakeHost host;
  host.on_wait = [&](platform::WaitKind kind) {
    if (kind == platform::WaitKind::line_start) line_start = taken;
    if (platform::key_waiting()) ++taken;
  };
  platform::reset();
  platform::set_host(&host);
  smith::new_run();
  for (const platform::Key key : keys) platform::push_key(key);

  // The line that the reader accepted: the keys of its last line.
  const auto accepted_line = [&] {
    LineModel model;
    for (std::size_t k = line_start; k + 1 < taken; ++k) model.key(keys[k]);
    FUZZ_CHECK(keys[taken - 1].ch == 13, "a line accepted without Enter");
    return model.line;
  };
  int status = -1;
  try {
    for (;;) {
      if (mode == 0) {
        float field = 12345.f;
        smith::input_number(field);
        check_cursor();
        FUZZ_CHECK(std::isfinite(field), "input_number stored %g", double(field));
        // Rounded straight from the decimal text, so at most one unit in
        // the last place away from the double value rounded again.
        const std::string line = accepted_line();
        const double value = smith::text_to_number(line);
        const float again = static_cast<float>(value);
        FUZZ_CHECK(field == again || std::nextafter(field, again) == again,
                   "line \"%s\" stored %.9g, its value is %.17g", line.c_str(), double(field),
                   value);
      } else {
        std::string field = "unchanged";
        smith::input_text(field);
        check_cursor();
        const std::string line = accepted_line();
        FUZZ_CHECK(line.find(field) != std::string::npos, "text \"%s\" is not in line \"%s\"",
                   field.c_str(), line.c_str());
      }
    }
  } catch (const platform::RunEnded& ended) {
    status = ended.status;
  }
  platform::set_host(nullptr);
  FUZZ_CHECK(status == platform::exit_script_ended || status == platform::exit_break,
             "run ended with status %d", status);
  check_cursor();
  return 0;
}
