// One operation of the program run in-process with keys typed ahead, keeping
// the screen rows exactly as text output wrote them: each row runs up to the
// last cell that was written, so printed trailing blanks stay visible.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct CellRun {
  int status = -1;  // -1: the operation returned; else the status it ended with
  std::vector<std::vector<std::string>> screens;  // 30 rows at every key or line wait
  std::vector<std::string> after;                 // the rows once it is over
  std::string printed;
};

// Runs `operation` on a cleared screen with the start-up defaults.
CellRun run_operation(std::string_view keys, void (*operation)());

}  // namespace testing_support
