#include "section_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "host/headless/headless_host.h"
#include "host/run/key_notation.h"
#include "host/run/screen_text.h"
#include "host/run/session.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "state/start_up.h"

namespace sections_testing {

SectionRun run_section(void (*operation)(), const std::vector<Point>& points, std::string_view keys,
                       const std::function<void()>& prepare) {
  std::string error;
  const auto parsed = host::parse_key_notation(keys, error);
  EXPECT_TRUE(parsed) << error;

  smith::new_run();
  const int n = static_cast<int>(points.size());
  for (int i = 1; i <= n; ++i) {
    const Point& p = points[i - 1];
    smith::state.freq[i] = p.freq;
    smith::state.load_r[i] = smith::state.new_r[i] = p.r;
    smith::state.load_x[i] = smith::state.new_x[i] = p.x;
  }
  smith::state.point_count = static_cast<float>(n);
  if (prepare) prepare();

  host::HeadlessHost headless(host::HeadlessConfig{});
  platform::reset();
  platform::set_host(&headless);
  if (parsed)
    for (const platform::Key key : *parsed) platform::push_key(key);
  smith::print_text("Choice (A-N) ");

  SectionRun run;
  try {
    operation();
    run.returned = true;
  } catch (const platform::RunEnded&) {
    run.returned = false;
  }
  run.keys_left = platform::key_waiting();
  std::istringstream text(host::screen_text());
  for (std::string line; std::getline(text, line);) run.screen.push_back(line);
  for (int i = 1; i <= n; ++i)
    run.result.push_back({smith::state.freq[i], smith::state.new_r[i], smith::state.new_x[i]});
  platform::set_host(nullptr);
  return run;
}

std::string typed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g\n", static_cast<double>(value));
  return text;
}

}  // namespace sections_testing
