/*
 * Turns a typed-ahead record into session parts by one of two paths: a script without a load step
 * is moved over whole, any other is cut at each load step.
 */
#include "host/run/typed_ahead.h"

#include <algorithm>
#include <utility>

namespace host {

std::vector<SessionPart> typed_parts(TypedAhead typed) {
  std::vector<SessionPart> parts;
  const auto load_step = [](const Input& input) { return input.step == Step::load; };
  const auto loads = [&] {
    // Copied, not moved, since every load step of the script pushes these loads again.
    if (!typed.loads.empty()) parts.push_back({typed.loads, true, typed.source});
  };
  if (std::none_of(typed.script.begin(), typed.script.end(), load_step)) {
    // A script of millions of keys is taken over whole.
    loads();
    if (!typed.script.empty()) parts.push_back({std::move(typed.script), false, nullptr});
    return parts;
  }
  std::vector<Input> keys;
  const auto script_keys = [&] {
    // The exchange leaves keys empty for the next stretch.
    if (!keys.empty()) parts.push_back({std::exchange(keys, {}), false, nullptr});
  };
  for (const Input& input : typed.script) {
    if (!load_step(input)) {
      keys.push_back(input);
      continue;
    }
    script_keys();
    loads();
  }
  script_keys();
  return parts;
}

}  // namespace host
