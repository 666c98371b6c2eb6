// A section against its equivalent circuit in ngspice, point by point.
#pragma once

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "section_harness.h"

namespace sections_testing {

// The calculator's pi, as it stores it.
inline const double program_pi = static_cast<double>(3.14159f);

// Its reactances 2 pi_value f L and 1 / (2 pi_value f C) are those of the
// true pi with L and C scaled by this (1 - 8.4e-7).
inline const double lumped_scale = program_pi / std::numbers::pi;

// Its electrical length f / (39.37 vf) * 1.2 * len_in, with len_in = cm /
// 2.54, and the turn of theta_deg * pi_value / 180 are those of a line whose
// delay is shorter by this factor (1 - 6.9e-4): 300 m/us instead of
// 299.792458 for light, 2.54 * 39.37 = 99.9998 cm to the metre, pi_value.
inline const double line_scale =
    (299.792458 / 300) * (100 / (2.54 * 39.37)) * (program_pi / std::numbers::pi);

struct SimulatorCase {
  std::string name;
  void (*operation)() = nullptr;
  std::string keys;  // the answers, typed after the heading
  // Netlist lines of the section from the port "{p}" to the load's node
  // "{p}a" for a point; `program_constants` asks for the circuit that the
  // calculator's constants describe (lumped_scale, line_scale), else the
  // physical one.
  std::function<std::string(const Point& point, bool program_constants)> circuit;
  // How far the program's constants are from the true ones, relative: 1 -
  // lumped_scale, 1 - line_scale, or 0 where no constant enters.
  double constants_error = 0;
};

// Runs the section on `points` and both circuits in ngspice, and expects for
// every point
//   |Z_program - Z_constants| <= rounding, and
//   |Z_program - Z_physical|  <= rounding + |Z_physical - Z_constants|,
// the last term being the deviation that the program's constants cause.
// rounding allows 16 roundings to single precision (2^-24 each) of the sizes
// involved: the load, the result, and the result's sensitivity to a relative
// change of the element's reactances or of the electrical length, which is
// the deviation divided by constants_error (a large angle loses absolute
// precision when stored as a float, a reactance near resonance likewise).
void expect_agrees_with_simulator(const SimulatorCase& section, const std::vector<Point>& points);

// The points every section is checked on: amateur bands from 160 m to 2 m,
// with loads from the demonstration antenna and from matched to far off.
std::vector<Point> simulator_points();

}  // namespace sections_testing
