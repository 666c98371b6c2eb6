// The screen as an 8-bit indexed PNG whose palette index is the colour.
#pragma once

#include <string>

#include "host/base/result.h"

namespace host {

// Writes the whole picture at once (never half a file).
Result<void> write_png_snapshot(const std::string& path);

}  // namespace host
