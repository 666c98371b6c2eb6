// The screen (or another picture of its colours) as an 8-bit indexed PNG
// whose palette index is the colour.
#pragma once

#include <cstdint>
#include <string>

#include "host/base/result.h"

namespace host {

// Writes the whole picture at once (never half a file).
Result<void> write_png_snapshot(const std::string& path);

// Any picture of the palette's colours, `width` by `height` indices a row
// after the other, in the same form; empty when libpng fails.
std::string indexed_png(const std::uint8_t* pixels, int width, int height);

}  // namespace host
