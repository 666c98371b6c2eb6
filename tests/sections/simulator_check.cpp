/*
 * Runs one section of the calculator on a list of loads and holds its answers against two ngspice
 * netlists of the same circuit, one with the physical element values and one with the values that
 * the calculator's constants imply. Both netlists are built in the order of the points, so index k
 * means the same point in the program's result and in both simulations.
 */
#include "simulator_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "spice_reference.h"

namespace sections_testing {

std::vector<Point> simulator_points() {
  return {
      {1.8f, 50, 0},    {3.6f, 12.5f, -30},  {7.1f, 200, 150}, {10.1f, 2, -800},
      {14.2f, 26, -24}, {18.1f, 370, 180},   {21.2f, 43, 30},  {24.9f, 5, -350},
      {28.5f, 75, 75},  {29.7f, 100, -50},   {1.6f, 8, -180},  {5, 35, -100},
      {50, 300, 0},     {0.5f, 1000, -2000}, {144, 50, 25},
  };
}

void expect_agrees_with_simulator(const SimulatorCase& section, const std::vector<Point>& points) {
  SCOPED_TRACE(section.name);
  const SectionRun run = run_section(section.operation, points, section.keys);
  // A fatal assertion returns from this function, so a run that stopped early is never compared.
  ASSERT_TRUE(run.returned()) << "the section waited for more answers";
  ASSERT_EQ(run.keys_left, 0u) << "the section did not read all its answers";

  std::vector<SpicePort> physical;
  std::vector<SpicePort> constants;
  for (const Point& p : points) {
    const double freq_hz = double(p.freq) * 1e6;
    // The load hangs on the node where the section's own lines end; simulate later turns "{p}"
    // into a name unique to the point.
    const std::string load = load_elements("{p}a", p.r, p.x, freq_hz);
    physical.push_back({freq_hz, section.circuit(p, false) + load});
    constants.push_back({freq_hz, section.circuit(p, true) + load});
  }
  const std::vector<Impedance> z_physical = simulate(physical);
  const std::vector<Impedance> z_constants = simulate(constants);

  for (std::size_t k = 0; k < points.size(); ++k) {
    const Point& p = points[k];
    const Impedance z_program(run.result[k].r, run.result[k].x);
    const double deviation = std::abs(z_physical[k] - z_constants[k]);
    // A section without constants, such as a shunt resistor, has an error of 0, and the guard
    // keeps it from dividing by zero.
    const double sensitivity =
        section.constants_error > 0 ? deviation / section.constants_error : 0;
    // With a load of 50 ohm, a result of 25 and no sensitivity this allows 75 * 9.5e-7, about 7e-5
    // ohm.
    const double rounding =
        16 * std::ldexp(1.0, -24) *
        (std::abs(Impedance(p.r, p.x)) + std::abs(z_constants[k]) + sensitivity);
    SCOPED_TRACE(testing::Message() << "point " << k + 1 << ": " << p.freq << " MHz, " << p.r << " "
                                    << p.x << "j ohm");
    EXPECT_LE(std::abs(z_program - z_constants[k]), rounding)
        << "program " << z_program << ", ngspice " << z_constants[k];
    EXPECT_LE(std::abs(z_program - z_physical[k]), rounding + deviation)
        << "program " << z_program << ", ngspice (physical) " << z_physical[k];
  }
}

}  // namespace sections_testing
