// The screen as an 8-bit indexed PNG whose palette index is the colour.
#pragma once

#include <string>

namespace host {

// Writes the whole picture at once (never half a file); false with the
// reason in `error`.
bool write_png_snapshot(const std::string& path, std::string& error);

// The same, saying why on standard error when it fails.
bool write_png_snapshot(const std::string& path);

}  // namespace host
