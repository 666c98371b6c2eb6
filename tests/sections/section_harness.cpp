/*
 * Drives a section operation through the shared in-process runner and compares what it leaves
 * behind with expected rows and figures. Points travel through the global smith::state: a setup
 * callback writes them there, the operation works on them, and the candidates are copied out
 * afterwards. The state stays readable after a run, until the next run replaces it.
 */
#include "section_harness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/section_table.h"

namespace sections_testing {

SectionRun run_section(void (*operation)(), const std::vector<Point>& points, std::string_view keys,
                       const std::function<void()>& prepare) {
  const int n = static_cast<int>(points.size());
  SectionRun run;
  // Assigns the base part alone; result is still empty and is filled below.
  static_cast<testing_support::OperationRun&>(run) = testing_support::run_operation(
      keys,
      [operation] {
        smith::print_text("Choice (A-N) ");
        operation();
      },
      [&] {
        for (int i = 1; i <= n; ++i) {
          const Point& p = points[i - 1];
          smith::state.freq[i] = p.freq;
          // Load and candidate start equal, so a point that the operation skips comes back
          // unchanged.
          smith::state.load_r[i] = smith::state.new_r[i] = p.r;
          smith::state.load_x[i] = smith::state.new_x[i] = p.x;
        }
        smith::state.point_count = static_cast<float>(n);
        // Comes last so that it can override what was just loaded, even point_count.
        if (prepare) prepare();
      });
  // Counts to n, not to state.point_count, which prepare may have changed.
  for (int i = 1; i <= n; ++i)
    run.result.push_back({smith::state.freq[i], smith::state.new_r[i], smith::state.new_x[i]});
  return run;
}

void expect_dialogue(void (*operation)(), std::string_view keys,
                     const std::vector<std::string>& rows) {
  const std::string heading = testing_support::heading_line(operation);
  SCOPED_TRACE(heading);
  const SectionRun run = run_section(operation, {{14, 50, 0}}, keys);
  EXPECT_TRUE(run.returned());
  EXPECT_EQ(run.keys_left, 0u);
  EXPECT_EQ(run.screen[0], heading);
  EXPECT_EQ(
      std::vector<std::string>(run.screen.begin() + 1,
                               run.screen.begin() + 1 + static_cast<std::ptrdiff_t>(rows.size())),
      rows);
}

void expect_worked_examples(const std::vector<WorkedExample>& examples) {
  for (const WorkedExample& c : examples) {
    SCOPED_TRACE(c.name);
    const SectionRun run = run_section(c.operation, {c.load}, c.keys);
    // A failure here returns from the function, so later examples are not run.
    ASSERT_EQ(run.result.size(), 1u);
    EXPECT_NEAR(run.result[0].r, c.r, c.tolerance);
    EXPECT_NEAR(run.result[0].x, c.x, c.tolerance);
  }
}

std::string typed(float value) {
  char text[32];
  // Nine significant digits are enough to restore any finite float: 0.1f is typed as 0.100000001.
  std::snprintf(text, sizeof text, "%.9g\n", static_cast<double>(value));
  return text;
}

}  // namespace sections_testing
