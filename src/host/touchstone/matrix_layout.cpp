#include "host/touchstone/matrix_layout.h"

namespace host::touchstone {

MatrixLayout matrix_layout(Matrix matrix, std::uint64_t ports, std::uint64_t port) {
  const std::uint64_t n = ports;
  const std::uint64_t i = port;
  // The parameters held, and how many come before S_ii in the order they
  // are written.
  std::uint64_t held = n * n;
  std::uint64_t before = (i - 1) * n + (i - 1);
  if (matrix == Matrix::lower) {
    held = n * (n + 1) / 2;
    before = (i - 1) * i / 2 + (i - 1);  // rows 1 to i - 1, then i - 1 left of it
  } else if (matrix == Matrix::upper) {
    held = n * (n + 1) / 2;
    before = (i - 1) * n - (i - 1) * (i - 2) / 2;  // rows of n, n - 1, ... numbers
  }
  return {1 + 2 * held, 1 + 2 * before};
}

}  // namespace host::touchstone
