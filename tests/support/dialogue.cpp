/*
 * Types a key script into a headless host, runs it to its end and cuts the screen log back into
 * entries. Kinds and screens grow together, one element per entry, so review_screens can pair them
 * by index.
 */
#include "support/dialogue.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"

namespace testing_support {

Run run_keys(std::string_view keys) {
  auto parsed = host::parse_inputs(keys);
  EXPECT_TRUE(parsed) << parsed.error();
  host::HeadlessConfig config;
  if (parsed) config.keys = *parsed;
  config.keep_screen_log = true;
  host::HeadlessHost headless(std::move(config));
  Run run;
  run.status = headless.run();
  run.screen_log = headless.screen_log();
  run.printed = headless.printed();
  run.bells = headless.bells();

  std::istringstream log(run.screen_log);
  std::string line;
  while (std::getline(log, line)) {
    if (line.starts_with("--- screen ")) {
      // The header's last word is the kind: a header ending in " key" gives "key". Lines that
      // follow go to the entry opened here, so the log must begin with a header.
      run.kinds.push_back(line.substr(line.rfind(' ') + 1));
      run.screens.emplace_back();
      continue;
    }
    run.screens.back().push_back(line);
  }
  return run;
}

std::string joined(const std::vector<std::string>& screen) {
  std::string text;
  for (const std::string& line : screen) text += line + "\n";
  return text;
}

}  // namespace testing_support

namespace testing_support {

std::vector<std::vector<std::string>> review_screens(const Run& run) {
  std::vector<std::vector<std::string>> tables;
  for (std::size_t n = 0; n < run.screens.size(); ++n) {
    const auto& screen = run.screens[n];
    // The size check comes first because rows 2 and 21 are read next.
    if (run.kinds[n] == "key" && screen.size() > 23 &&
        screen[2] == "Fr. MHz      R     jX    SWR" && screen[21] == "A. Proceed results.")
      tables.push_back(screen);
  }
  return tables;
}

}  // namespace testing_support
