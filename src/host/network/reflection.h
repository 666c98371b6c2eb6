// The reflection of one port and the impedance behind it: what every reader
// and writer of network files shares. Pure maths, no files.
#pragma once

#include <cmath>
#include <complex>
#include <optional>
#include <string>

namespace host {

using Complex = std::complex<double>;

// Both parts finite.
inline bool finite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// The reflection coefficient of an impedance against a real reference,
// Γ = (Z - Z0) / (Z + Z0); none where it is not finite (Z = -Z0).
std::optional<Complex> reflection_of_impedance(Complex z_ohm, double reference_ohm);

// The same of an admittance, Γ = (1 - Y Z0) / (1 + Y Z0).
std::optional<Complex> reflection_of_admittance(Complex y_siemens, double reference_ohm);

// The impedance behind a reflection coefficient against a real reference,
// Z = Z0 (1 + Γ) / (1 - Γ); none where it is not finite (Γ = 1).
std::optional<Complex> impedance_of_reflection(Complex gamma, double reference_ohm);

// The same against a complex port impedance, for power waves as scikit-rf
// and HFSS define them: Z = (Γ Z0 + Z0*) / (1 - Γ). A real Z0 gives exactly
// the formula above.
std::optional<Complex> impedance_of_reflection(Complex gamma, Complex reference_ohm);

// The SWR of z against a real normalising impedance, as the table works it
// out (without its cut to one decimal); infinite where |reflection| >= 1
// or z is not finite.
double swr_of(Complex z_ohm, double normalising_ohm);

// The name of the scattering parameter from port `column` to port `row`:
// "S11", "S21", and with a comma once a port number has two digits, "S10,10".
std::string s_parameter_name(int row, int column);

}  // namespace host
