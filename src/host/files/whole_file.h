// Outside files read whole: key scripts and measurements.
#pragma once

#include <string>

#include "host/run/result.h"

namespace host {

// The bytes of the file at `path`, or "cannot be read: <reason>" (a
// directory too: reading it fails).
Result<std::string> read_whole_file(const std::string& path);

}  // namespace host
