/*
 * Checks the standard part values, the search for the nearest values on both sides of a wanted
 * one, the even grids for coils and lines, and the names of the series. A decade is stored as
 * values from 1 up to below 10, while lookups take a value of any decade.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/match/part_series.h"

namespace {

using host::PartSeries;

TEST(PartSeries, DecadesHoldTheStandardValues) {
  // E24's members that are not the rounded powers of ten, and E48 and E96
  // as rounded powers, without exceptions.
  const auto& e24 = host::series_decade(PartSeries::e24);
  ASSERT_EQ(e24.size(), 24u);
  for (const double v : {2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7, 8.2})
    EXPECT_TRUE(host::in_series(v * 10, PartSeries::e24)) << v;
  const auto& e48 = host::series_decade(PartSeries::e48);
  ASSERT_EQ(e48.size(), 48u);
  // The fifth member is 10^(4/48) = 1.2115, rounded to 1.21; the last is 10^(47/48) = 9.532,
  // rounded to 9.53.
  EXPECT_DOUBLE_EQ(e48[4], 1.21);
  EXPECT_DOUBLE_EQ(e48.back(), 9.53);
  EXPECT_DOUBLE_EQ(host::series_decade(PartSeries::e96).back(), 9.76);
  EXPECT_EQ(host::series_decade(PartSeries::e6).size(), 6u);
  EXPECT_TRUE(host::series_decade(PartSeries::exact).empty());
}

TEST(PartSeries, NeighboursAcrossDecades) {
  // A value already in the series is its own neighbour on both sides. Near the end of a decade the
  // upper neighbour comes from the next one, as 9000 in E6 lies between 6800 and 10000.
  struct Case {
    double value;
    PartSeries series;
    double below, above;
  } cases[] = {
      {150, PartSeries::e12, 150, 150},         {160, PartSeries::e12, 150, 180},
      {0.95, PartSeries::e12, 0.82, 1.0},       {9000, PartSeries::e6, 6800, 10000},
      {1.02, PartSeries::e96, 1.02, 1.02},      {47.1, PartSeries::e24, 47, 51},
      {123.4, PartSeries::exact, 123.4, 123.4},
  };
  for (const Case& c : cases) {
    const host::Neighbours n = host::series_neighbours(c.value, c.series);
    EXPECT_NEAR(n.below, c.below, 1e-9 * c.below) << c.value;
    EXPECT_NEAR(n.above, c.above, 1e-9 * c.above) << c.value;
  }
}

TEST(PartSeries, GridsOfCoilsAndLines) {
  const host::Neighbours coil = host::grid_neighbours(0.6683, host::coil_step_uh);
  EXPECT_NEAR(coil.below, 0.66, 1e-12);
  EXPECT_NEAR(coil.above, 0.67, 1e-12);
  const host::Neighbours tiny = host::grid_neighbours(0.2, host::line_step_cm);
  EXPECT_EQ(tiny.below, 1);  // never shorter than a centimetre
  EXPECT_EQ(tiny.above, 1);
}

TEST(PartSeries, Names) {
  // Letter case does not matter on input, while the name given back is in capitals.
  EXPECT_EQ(host::part_series_named("e12"), PartSeries::e12);
  EXPECT_EQ(host::part_series_named("E96"), PartSeries::e96);
  EXPECT_EQ(host::part_series_named("Exact"), PartSeries::exact);
  EXPECT_FALSE(host::part_series_named("E13"));
  EXPECT_FALSE(host::part_series_named(""));
  EXPECT_EQ(host::part_series_name(PartSeries::e48), "E48");
}

}  // namespace
