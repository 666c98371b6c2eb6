// Input impedances from ngspice, the independent reference for the sections.
//
// Each port is a separate little circuit, driven by a 1 A AC current source
// at its own frequency, so that the node voltage is the input impedance. One
// netlist holds them all and one batch run of ngspice analyses each port at
// its frequency. Every node but the ports also has a 1e15 ohm path to ground
// so that series capacitors leave no node floating at DC; it shifts no
// impedance of this size by more than a part in 1e9.
#pragma once

#include <complex>
#include <string>
#include <vector>

namespace sections_testing {

using Impedance = std::complex<double>;

struct SpicePort {
  double freq_hz = 0;
  // Netlist lines; the port node is written "{p}", other nodes "{p}a",
  // "{p}b", ... and element names may use "{p}" to stay unique.
  std::string elements;
};

// True when an ngspice program can be run from PATH.
bool ngspice_available();

// The input impedance of every port; fails the test when ngspice does not
// answer for one of them.
std::vector<Impedance> simulate(const std::vector<SpicePort>& ports);

// Netlist lines of a load r + jx at freq_hz from `node` to ground: a resistor
// in series with the inductor or capacitor that has reactance x there.
std::string load_elements(const std::string& node, double r, double x, double freq_hz);

// Number in netlist form with all the digits a double needs.
std::string spice_number(double value);

}  // namespace sections_testing
