// Complex division by Smith's method, written out. The compilers of the
// native program and of the page divide std::complex each in its own way,
// which differs in the last bits; this gives the same bits on both, and
// like them it does not overflow for large numbers (1e300 ohm).
#pragma once

#include <cmath>
#include <complex>

namespace host {

inline std::complex<double> divide(std::complex<double> a, std::complex<double> b) {
  if (std::fabs(b.real()) >= std::fabs(b.imag())) {
    const double ratio = b.imag() / b.real();
    const double size = b.real() + b.imag() * ratio;
    return {(a.real() + a.imag() * ratio) / size, (a.imag() - a.real() * ratio) / size};
  }
  const double ratio = b.real() / b.imag();
  const double size = b.real() * ratio + b.imag();
  return {(a.real() * ratio + a.imag()) / size, (a.imag() * ratio - a.real()) / size};
}

}  // namespace host
