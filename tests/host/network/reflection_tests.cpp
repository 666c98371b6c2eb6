// The maths of one port: reflection against impedance and back, with
// values worked by hand, and the names of the scattering parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "host/network/reflection.h"

namespace host {
namespace {

void expect_near(std::optional<Complex> got, Complex want) {
  ASSERT_TRUE(got.has_value());
  EXPECT_NEAR(got->real(), want.real(), 1e-12 * (1 + std::abs(want)));
  EXPECT_NEAR(got->imag(), want.imag(), 1e-12 * (1 + std::abs(want)));
}

TEST(Reflection, OfImpedancesWorkedByHand) {
  expect_near(reflection_of_impedance(100, 50), 1.0 / 3);          // (100 - 50) / 150
  expect_near(reflection_of_impedance(25, 50), -1.0 / 3);          // (25 - 50) / 75
  expect_near(reflection_of_impedance({50, 50}, 50), {0.2, 0.4});  // j50 / (100 + j50)
  expect_near(reflection_of_impedance(0, 75), -1);                 // a short
  expect_near(reflection_of_impedance(1e300, 50), 1);              // all but open
  EXPECT_FALSE(reflection_of_impedance(-50, 50).has_value());      // no finite reflection
}

TEST(Reflection, OfAdmittancesWorkedByHand) {
  expect_near(reflection_of_admittance(0.02, 50), 0);     // 50 ohm
  expect_near(reflection_of_admittance(0.06, 50), -0.5);  // 16.7 ohm: (1 - 3) / (1 + 3)
  expect_near(reflection_of_admittance(0, 50), 1);        // an open
  EXPECT_FALSE(reflection_of_admittance(-0.02, 50).has_value());
}

TEST(Reflection, ImpedanceOfReflectionWorkedByHand) {
  expect_near(impedance_of_reflection(Complex(0, 1), 75), {0, 75});  // 75 (1 + j) / (1 - j)
  expect_near(impedance_of_reflection(1.0 / 3, 50), 100);
  expect_near(impedance_of_reflection(-1, 50), 0);
  EXPECT_FALSE(impedance_of_reflection(1, 50).has_value());
  EXPECT_FALSE(impedance_of_reflection({1, 1e-310}, 50).has_value());  // beyond double
}

TEST(Reflection, PowerWavesAgainstAComplexPortImpedance) {
  // A load matched for power waves is the conjugate of the port impedance;
  // an open stays open; a short reflects -Z0* / Z0.
  const Complex port(40, -30);
  expect_near(impedance_of_reflection(0, port), {40, 30});
  expect_near(impedance_of_reflection(-std::conj(port) / port, port), 0);
  EXPECT_FALSE(impedance_of_reflection(1, port).has_value());
  // Γ = (Z - Z0*) / (Z + Z0), the definition, inverted.
  const Complex z(12, 34);
  expect_near(impedance_of_reflection((z - std::conj(port)) / (z + port), port), z);
}

TEST(Reflection, ARealPortImpedanceGivesTheRealFormulaBitForBit) {
  std::mt19937 random(20);
  std::uniform_real_distribution<double> part(-2, 2);
  for (int i = 0; i < 1000; ++i) {
    const Complex gamma(part(random), part(random));
    const double reference = 1 + 100 * std::fabs(part(random));
    const auto real = impedance_of_reflection(gamma, reference);
    const auto complex = impedance_of_reflection(gamma, Complex(reference, 0));
    ASSERT_EQ(real.has_value(), complex.has_value());
    if (real) {
      EXPECT_EQ(*real, *complex);
    }
  }
}

TEST(Reflection, ImpedanceAndReflectionUndoEachOther) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> ohm(-1000, 1000);
  for (int i = 0; i < 1000; ++i) {
    const Complex z(std::fabs(ohm(random)), ohm(random));
    const auto gamma = reflection_of_impedance(z, 50);
    ASSERT_TRUE(gamma);
    EXPECT_LE(std::abs(*gamma), 1 + 1e-15);  // a passive load stays inside the chart
    expect_near(impedance_of_reflection(*gamma, 50), z);
  }
}

TEST(Reflection, NamesOfTheParameters) {
  EXPECT_EQ(s_parameter_name(1, 1), "S11");
  EXPECT_EQ(s_parameter_name(2, 3), "S23");
  EXPECT_EQ(s_parameter_name(9, 9), "S99");
  EXPECT_EQ(s_parameter_name(10, 10), "S10,10");
  EXPECT_EQ(s_parameter_name(9, 12), "S9,12");
}

}  // namespace
}  // namespace host
