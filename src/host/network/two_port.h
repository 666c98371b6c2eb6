// Two-ports as chain (ABCD) matrices: port 1 faces the transmitter, port 2
// the load. V1 = A V2 + B I2, I1 = C V2 + D I2, with I2 flowing out of
// port 2 into the load. Pure maths, no files.
#pragma once

#include <complex>

namespace host {

using Complex = std::complex<double>;

struct Abcd {
  Complex a{1}, b{0}, c{0}, d{1};  // the straight connection
};

// What a series impedance (ohm) between the ports is.
Abcd series_impedance(Complex z_ohm);
// What a shunt admittance (siemens) across the ports is.
Abcd shunt_admittance(Complex y_siemens);

// `towards_transmitter` in front of `towards_load`: the cascade of the two.
Abcd operator*(const Abcd& towards_transmitter, const Abcd& towards_load);

// Every entry finite.
bool finite(const Abcd& two_port);

// The impedance seen into port 1 with `z_load_ohm` on port 2.
Complex input_impedance(const Abcd& two_port, Complex z_load_ohm);

// Scattering parameters against a real reference on both ports.
struct SParameters {
  Complex s11, s21, s12, s22;
};
SParameters s_parameters(const Abcd& two_port, double reference_ohm);

}  // namespace host
