/*
 * Converts between impedance or admittance and reflection, and names and rates the results. The
 * conversions pass through finite_or_none, so a pole or a NaN input comes back as no value.
 */
#include "host/network/reflection.h"

#include "host/network/complex_division.h"

namespace host {
namespace {

std::optional<Complex> finite_or_none(Complex value) {
  if (!finite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Complex> reflection_of_impedance(Complex z_ohm, double reference_ohm) {
  return finite_or_none(divide(z_ohm - reference_ohm, z_ohm + reference_ohm));
}

std::optional<Complex> reflection_of_admittance(Complex y_siemens, double reference_ohm) {
  // Normalised first: 0.02 S against 50 ohm gives y = 1 and a reflection of 0.
  const Complex y = y_siemens * reference_ohm;
  return finite_or_none(divide(1.0 - y, 1.0 + y));
}

std::optional<Complex> impedance_of_reflection(Complex gamma, double reference_ohm) {
  if (gamma == 1.0) return std::nullopt;
  return finite_or_none(reference_ohm * divide(1.0 + gamma, 1.0 - gamma));
}

std::optional<Complex> impedance_of_reflection(Complex gamma, Complex reference_ohm) {
  if (reference_ohm.imag() == 0) return impedance_of_reflection(gamma, reference_ohm.real());
  if (gamma == 1.0) return std::nullopt;
  return finite_or_none(divide(gamma * reference_ohm + std::conj(reference_ohm), 1.0 - gamma));
}

std::string s_parameter_name(int row, int column) {
  // Without the comma S111 could mean 1,11 or 11,1.
  return "S" + std::to_string(row) + (row < 10 && column < 10 ? "" : ",") + std::to_string(column);
}

double swr_of(Complex z, double z0) {
  const double g = std::abs(divide(z - z0, z + z0));
  // Negated so that a NaN also gives infinity; g = 0.5 gives 1.5 / 0.5 = 3.
  if (!(g < 1)) return INFINITY;
  return (1 + g) / (1 - g);
}

}  // namespace host
