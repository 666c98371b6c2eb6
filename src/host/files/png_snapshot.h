// The screen as an 8-bit indexed PNG whose palette index is the colour.
#pragma once

#include <string>

namespace host {

// Returns false (and says why on standard error) when the file cannot be written.
bool write_png_snapshot(const std::string& path);

}  // namespace host
