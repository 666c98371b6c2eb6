#include "section_harness.h"

#include <cstdio>

#include "services/text_screen.h"
#include "state/program_state.h"

namespace sections_testing {

SectionRun run_section(void (*operation)(), const std::vector<Point>& points, std::string_view keys,
                       const std::function<void()>& prepare) {
  const int n = static_cast<int>(points.size());
  SectionRun run;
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
          smith::state.load_r[i] = smith::state.new_r[i] = p.r;
          smith::state.load_x[i] = smith::state.new_x[i] = p.x;
        }
        smith::state.point_count = static_cast<float>(n);
        if (prepare) prepare();
      });
  for (int i = 1; i <= n; ++i)
    run.result.push_back({smith::state.freq[i], smith::state.new_r[i], smith::state.new_x[i]});
  return run;
}

std::string typed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g\n", static_cast<double>(value));
  return text;
}

}  // namespace sections_testing
