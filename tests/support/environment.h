// Settings of the long-running tests, taken from the environment so that a
// failing seed or a longer run can be tried without a rebuild.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace testing_support {

// The number in the variable `name` (strtoull's forms), or `fallback` when
// it is unset or empty.
inline std::uint64_t from_environment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

}  // namespace testing_support
