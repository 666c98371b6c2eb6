// Runs one section operation on given points, with its answers typed ahead,
// and gives back the screen and the candidate of every point.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/in_process.h"

namespace sections_testing {

struct Point {
  float freq = 0;  // MHz
  float r = 0;     // ohm
  float x = 0;
};

struct SectionRun : testing_support::OperationRun {
  std::vector<Point> result;  // freq, new_r, new_x of points 1..n
};

// Starts from the state after start-up, loads the points (present and
// candidate alike), runs `prepare` (to preset other fields), writes the menu's
// "Choice (A-N) " and runs `operation` with `keys` (key notation) waiting.
SectionRun run_section(void (*operation)(), const std::vector<Point>& points, std::string_view keys,
                       const std::function<void()>& prepare = {});

// Runs `operation` on a point of 14 MHz and 50 ohm and expects it to come
// back having read all of `keys`, its heading on the choice line and then
// `rows` (as the screen log shows them) below it.
void expect_dialogue(void (*operation)(), std::string_view keys,
                     const std::vector<std::string>& rows);

// A section on one load, and the candidate it must give.
struct WorkedExample {
  const char* name;
  void (*operation)();
  const char* keys;
  Point load;
  float r, x, tolerance;
};

void expect_worked_examples(const std::vector<WorkedExample>& examples);

// `value` typed so that it reads back as the same float, then Enter.
std::string typed(float value);

}  // namespace sections_testing
