// Numbers written as the shortest decimal text that reads back to the same
// value: what the hosts type into the calculator and write into files.
#pragma once

#include <string>

namespace host {

// Read back by strtof (as the calculator reads a typed number).
std::string shortest_text(float value);
// Read back by strtod.
std::string shortest_text(double value);

}  // namespace host
