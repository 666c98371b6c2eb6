// Where the reflection of one port sits among the numbers of a frequency:
// the full matrix row by row, or only its lower or upper triangle.
#pragma once

#include <cstdint>

#include "host/touchstone/touchstone_words.h"

namespace host::touchstone {

struct MatrixLayout {
  std::uint64_t per_frequency;  // the numbers of one frequency, the frequency included
  std::uint64_t first;          // where the two numbers of S_NN start among them
};

// For port `port` (1 to `ports`) of a network of `ports` ports, each
// parameter two numbers. Exact up to 2^31 ports.
MatrixLayout matrix_layout(Matrix matrix, std::uint64_t ports, std::uint64_t port);

}  // namespace host::touchstone
