// Whole dialogues through the headless host, in-process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Run {
  int status = 0;
  std::string screen_log;  // every entry, as --screen-log writes it
  std::string printed;     // the printer's bytes
  int bells = 0;
  // The screens of the log, entry by entry: 30 lines each, without the header.
  std::vector<std::vector<std::string>> screens;
  std::vector<std::string> kinds;  // "key", "line" or "end" per entry
};

// Runs the program with `keys` (key notation) typed ahead.
Run run_keys(std::string_view keys);

// The 30 lines of a screen as one text, each line ended by a newline.
std::string joined(const std::vector<std::string>& screen);

}  // namespace testing_support

namespace testing_support {

// The screens that wait at the proceed or discard choice of a result table.
std::vector<std::vector<std::string>> review_screens(const Run& run);

}  // namespace testing_support
