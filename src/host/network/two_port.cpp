/*
 * Builds chain matrices for single elements, cascades them by matrix product, and reads an input
 * impedance or scattering parameters from the result.
 */
#include "host/network/two_port.h"

#include <cmath>

#include "host/network/complex_division.h"
#include "host/network/reflection.h"

namespace host {
Abcd series_impedance(Complex z_ohm) { return {1.0, z_ohm, 0.0, 1.0}; }

Abcd shunt_admittance(Complex y_siemens) { return {1.0, 0.0, y_siemens, 1.0}; }

// Order matters: a series Z in front of a shunt Y gives a = 1 + ZY, the reverse puts that term in
// d.
Abcd operator*(const Abcd& t, const Abcd& l) {
  return {t.a * l.a + t.b * l.c, t.a * l.b + t.b * l.d, t.c * l.a + t.d * l.c,
          t.c * l.b + t.d * l.d};
}

bool finite(const Abcd& p) { return finite(p.a) && finite(p.b) && finite(p.c) && finite(p.d); }

Complex input_impedance(const Abcd& p, Complex z_load_ohm) {
  return divide(p.a * z_load_ohm + p.b, p.c * z_load_ohm + p.d);
}

SParameters s_parameters(const Abcd& p, double reference_ohm) {
  const double z0 = reference_ohm;
  // Scaling b and c by the reference makes all four terms dimensionless.
  const Complex b = p.b / z0;
  const Complex c = p.c * z0;
  const Complex sum = p.a + b + c + p.d;
  return {divide(p.a + b - c - p.d, sum), divide(2.0, sum),
          divide(2.0 * (p.a * p.d - p.b * p.c), sum), divide(-p.a + b - c + p.d, sum)};
}

}  // namespace host
