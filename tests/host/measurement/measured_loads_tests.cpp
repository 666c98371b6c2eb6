// From a measurement to the keys of the load entry: which frequencies, the
// interpolation, the impedance, and the shortest text of each number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/measurement/measured_loads.h"
#include "host/measurement/measurement.h"

namespace host {
namespace {

PortReflection reflection(std::vector<double> hz, std::vector<std::complex<double>> gamma) {
  PortReflection data;
  data.frequency_hz = std::move(hz);
  data.gamma = std::move(gamma);
  for (std::size_t i = 0; i < data.frequency_hz.size(); ++i) data.line.push_back(i + 2);
  return data;
}

// A sweep of `count` frequencies from `first_mhz` to `last_mhz`.
PortReflection sweep(double first_mhz, double last_mhz, int count) {
  std::vector<double> hz;
  for (int i = 0; i < count; ++i)
    hz.push_back(1e6 * (first_mhz + (last_mhz - first_mhz) * i / (count - 1)));
  hz.back() = last_mhz * 1e6;
  return reflection(hz, std::vector<std::complex<double>>(hz.size()));
}

std::vector<double> mhz_steps(double first, double step, int count) {
  std::vector<double> hz;
  for (int k = 0; k < count; ++k) hz.push_back(std::round((first + step * k) * 10) * 1e5);
  return hz;
}

TEST(MeasuredLoads, AllOfFifteenOrFewerAndTheAtFrequenciesAsGiven) {
  const auto few = reflection({1e6, 2e6, 3e6}, {0, 0, 0});
  EXPECT_EQ(chosen_frequencies(few, {}).hz, few.frequency_hz);
  EXPECT_EQ(chosen_frequencies(few, {}).note, "");
  EXPECT_EQ(chosen_frequencies(sweep(1, 301, 1001), {.port = 1, .at_mhz = {7.2, 7.0}}).hz,
            (std::vector<double>{7.2e6, 7.0e6}));
}

TEST(MeasuredLoads, FifteenRoundFrequenciesTheTableTellsApart) {
  // The largest step of 0.1, 0.2, 0.5, 1, 2, 5 ... MHz of which 15
  // multiples lie in the sweep, the 15 in its middle.
  const struct {
    double first_mhz, last_mhz;
    int count;
    std::vector<double> hz;
  } cases[] = {
      {1, 301, 1001, mhz_steps(20, 20, 15)},       // 15 of 20 MHz exactly
      {1, 30, 101, mhz_steps(2, 2, 15)},           // 2 to 30 MHz
      {1, 10, 51, mhz_steps(2, 0.5, 15)},          // 19 of 0.5 MHz, the middle 15
      {6.5, 8, 301, mhz_steps(6.5, 0.1, 15)},      // 16 of 0.1 MHz, the lower 15
      {0.05, 1.45, 141, mhz_steps(0.1, 0.1, 14)},  // short of 15: all it holds
      {3.5, 3.8, 16, mhz_steps(3.5, 0.1, 4)},      // the 80 m band
      {1.8, 54, 1001, mhz_steps(14, 2, 15)},       // 27 of 2 MHz (5 MHz gives 10)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_mhz << " to " << c.last_mhz << " MHz");
    const auto chosen = chosen_frequencies(sweep(c.first_mhz, c.last_mhz, c.count), {});
    EXPECT_EQ(chosen.hz, c.hz);
    for (const double hz : chosen.hz) {
      EXPECT_GE(hz, c.first_mhz * 1e6);
      EXPECT_LE(hz, c.last_mhz * 1e6);
    }
  }
}

TEST(MeasuredLoads, ASweepTooNarrowGivesFewerRowsAndSaysSo) {
  const auto dipole = chosen_frequencies(sweep(6.9, 7.3, 101), {});
  EXPECT_EQ(dipole.hz, mhz_steps(6.9, 0.1, 5));
  EXPECT_EQ(dipole.note,
            "the sweep from 6.9 to 7.3 MHz holds 5 of one decimal, not 15: the table has 5 rows "
            "(--at picks others)");
  // Not one tenth of a MHz inside: the first frequency alone.
  const auto crystal = chosen_frequencies(sweep(7.01, 7.09, 81), {});
  EXPECT_EQ(crystal.hz, std::vector<double>{7.01e6});
  EXPECT_EQ(crystal.note,
            "the sweep from 7.01 to 7.09 MHz holds no frequency of one decimal, not 15: the table "
            "has 1 row, at 7.01 MHz (--at picks others)");
}

TEST(MeasuredLoads, FrequenciesTheTableShowsAlikeAreNamed) {
  const auto data = sweep(6.9, 7.3, 101);
  const auto at = chosen_frequencies(data, {.port = 1, .at_mhz = {7.0, 7.05, 7.1, 7.15, 7.2}});
  EXPECT_EQ(at.hz.size(), 5u);
  EXPECT_EQ(at.note, "the table shows alike 7.05 and 7.1 MHz (as 7.1), 7.15 and 7.2 MHz (as 7.2)");
  EXPECT_EQ(chosen_frequencies(data, {.port = 1, .at_mhz = {7.0, 7.1, 7.2}}).note, "");
  // Beyond 99999.9 MHz the table shows asterisks for every frequency.
  const auto high = chosen_frequencies(sweep(500000, 750000, 401), {});
  ASSERT_EQ(high.hz.size(), 15u);
  EXPECT_EQ(high.hz.front(), 550000e6);
  EXPECT_EQ(high.hz.back(), 690000e6);
  EXPECT_TRUE(high.note.starts_with("the table shows alike 550000, 560000, ")) << high.note;
  EXPECT_TRUE(high.note.ends_with(" and 690000 MHz (as *******)")) << high.note;
}

TEST(MeasuredLoads, InterpolatesTheReflectionAndTakesTheImpedanceOfIt) {
  // 0 and 1/3 at 10 and 20 MHz: 50 and 100 ohm; halfway, Γ = 1/6, 70 ohm
  // (the impedance halfway would be 75: the reflection is what is linear).
  auto data = reflection({10e6, 20e6}, {{0, 0}, {1.0 / 3, 0}});
  const auto loads = measured_loads(data, {.port = 1, .at_mhz = {10, 15, 20}}, "a.s1p");
  ASSERT_TRUE(loads.ok()) << loads.error();
  ASSERT_EQ(loads->size(), 3u);
  EXPECT_EQ((*loads)[0].freq_mhz, 10.0f);
  EXPECT_EQ((*loads)[0].r_ohm, 50.0f);
  EXPECT_EQ((*loads)[1].r_ohm, 70.0f);
  EXPECT_EQ((*loads)[2].r_ohm, 100.0f);

  // Γ = j against 75 ohm: Z = 75 (1 + j) / (1 - j) = j 75.
  data = reflection({1e6}, {{0, 1}});
  data.reference_ohm = 75;
  const auto reactive = measured_loads(data, {}, "a.s1p");
  ASSERT_TRUE(reactive.ok());
  EXPECT_NEAR((*reactive)[0].r_ohm, 0, 1e-12);
  EXPECT_EQ((*reactive)[0].x_ohm, 75.0f);
}

TEST(MeasuredLoads, RefusesWhatTheFileCannotGive) {
  const auto data = reflection({10e6, 20e6, 30e6}, {{0, 0}, {1, 0}, {0.5, 0}});
  struct Case {
    std::vector<double> at_mhz;
    const char* message;
  };
  const Case cases[] = {
      {{9.5}, "a.s1p:2: 9.5 MHz is below the first measured frequency, 10 MHz"},
      {{30.001}, "a.s1p:4: 30.001 MHz is above the last measured frequency, 30 MHz"},
      {{20}, "a.s1p:3: S11 is exactly 1 at 20 MHz: no finite impedance"},
  };
  for (const Case& c : cases) {
    const auto loads = measured_loads(data, {.port = 1, .at_mhz = c.at_mhz}, "a.s1p");
    ASSERT_FALSE(loads.ok());
    EXPECT_EQ(loads.error(), c.message);
  }
  // Z data whose reflections both round to 1: the message names the
  // impedances, which the file gave, not a reflection it never had.
  const auto z_data = read_touchstone("# MHz Z RI R 50\n1 1e17 0\n2 2e17 -1\n", "z.s1p");
  ASSERT_TRUE(z_data.ok()) << z_data.error();
  const auto between = measured_loads(*z_data, {.port = 1, .at_mhz = {1.5}}, "z.s1p");
  ASSERT_FALSE(between.ok());
  EXPECT_EQ(between.error(),
            "z.s1p:2: the impedances 5e+18+0j ohm and 1e+19-50j ohm of lines 2 and 3 are too "
            "large to interpolate at 1.5 MHz");
  // Close to 1 the impedance leaves single precision.
  const auto huge = reflection({1e6}, {{1, 1e-300}});
  const auto loads = measured_loads(huge, {}, "b.s1p");
  ASSERT_FALSE(loads.ok());
  EXPECT_EQ(loads.error(), "b.s1p:2: the impedance at 1 MHz is too large for the calculator");
}

TEST(MeasuredLoads, ZAndYDataAreTypedAsTheFileGivesThem) {
  // Far from 50 ohm a detour through the reflection loses the small part
  // (dZ = 2 Z0 dΓ / (1 - Γ)²) or rounds Γ to 1.
  const struct {
    const char* name;
    const char* text;
    float r_ohm, x_ohm;
  } cases[] = {
      {"a.s1p", "# MHz Z RI R 50\n1 2e10 0.02\n", 1e12f, 1.0f},
      {"a.s1p", "# MHz Z RI R 50\n1 1e9 0.002\n", 5e10f, 0.1f},
      {"a.s1p", "# MHz Z RI R 50\n1 1e17 0\n", 5e18f, 0.0f},
      {"a.s1p", "# MHz Y RI R 50\n1 5e-11 0\n", 1e12f, 0.0f},
      {"a.ts",
       "[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n[Network Data]\n1 1e9 1\n[End]\n",
       1e9f, 1.0f},
      {"a.ts",
       "[Version] 2.0\n# MHz Y RI R 50\n[Number of Ports] 1\n[Network Data]\n1 0 -1e-9\n"
       "[End]\n",
       0.0f, 1e9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto data = read_touchstone(c.text, c.name);
    ASSERT_TRUE(data.ok()) << data.error();
    const auto loads = measured_loads(*data, {}, c.name);
    ASSERT_TRUE(loads.ok()) << loads.error();
    ASSERT_EQ(loads->size(), 1u);
    EXPECT_EQ((*loads)[0].r_ohm, c.r_ohm);
    EXPECT_EQ((*loads)[0].x_ohm, c.x_ohm);
  }
}

TEST(MeasuredLoads, PortImpedancesOfEachFrequencyAsScikitRfTakesThem) {
  // Matched for power waves at each frequency: Z = Z0*; between two, Γ and
  // Z0 are each interpolated, as scikit-rf's Network.interpolate does.
  auto data = reflection({1e6, 2e6}, {0, 0});
  data.port_impedance_ohm = {{40, -30}, {60, -10}};
  const auto loads = measured_loads(data, {.port = 1, .at_mhz = {1, 1.5, 2}}, "a.s1p");
  ASSERT_TRUE(loads.ok()) << loads.error();
  EXPECT_EQ((*loads)[0].r_ohm, 40.0f);
  EXPECT_EQ((*loads)[0].x_ohm, 30.0f);
  EXPECT_EQ((*loads)[1].r_ohm, 50.0f);
  EXPECT_EQ((*loads)[1].x_ohm, 20.0f);
  EXPECT_EQ((*loads)[2].r_ohm, 60.0f);
  EXPECT_EQ((*loads)[2].x_ohm, 10.0f);
}

TEST(MeasuredLoads, TheWholeSweepBehindTheLoadsAgainstEachPortImpedance) {
  // Matched at every frequency for power waves, against HFSS's port
  // impedance of that frequency: Z = Z0*.
  auto data = reflection({1e6, 2e6, 3e6}, {0, 0, 0});
  data.port_impedance_ohm = {{40, -30}, {60, -10}, {376, 0}};
  const std::vector<std::complex<double>> matched = {{40, 30}, {60, 10}, {376, 0}};
  EXPECT_EQ(load_impedances(load_source(data, "h.s1p")), matched);
  const auto measured = measurement_from_text(
      "! Exported from HFSS\n# MHz S RI\n1 0 0\n! Port Impedance 40 -30\n2 0 0\n"
      "! Port Impedance 60 -10\n3 0 0\n! Port Impedance 376 0\n",
      "h.s1p", {});
  ASSERT_TRUE(measured.ok()) << measured.error();
  EXPECT_EQ(measured->source->frequency_hz, (std::vector<double>{1e6, 2e6, 3e6}));
  EXPECT_EQ(load_impedances(*measured->source), matched);
  EXPECT_EQ(measured->note, "");
}

// What the calculator does with a typed number: decimal text straight to
// single precision.
float typed_back(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

TEST(MeasuredLoads, ShortestTextReadsBackToTheSameFloat) {
  std::mt19937 random(14);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::vector<float> values = {0.0f,
                               -0.0f,
                               7.1f,
                               -123.456f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min()};
  while (values.size() < 20000) {
    const std::uint32_t b = bits(random);
    float f = 0;
    std::memcpy(&f, &b, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (const float f : values) {
    const std::string text = shortest_text(f);
    ASSERT_EQ(typed_back(text), f) << text;
    ASSERT_EQ(std::signbit(typed_back(text)), std::signbit(f)) << text;
    // A typed line holds 255 characters.
    ASSERT_LE(text.size(), 15u) << text;
  }
  EXPECT_EQ(shortest_text(7.1f), "7.1");
}

TEST(MeasuredLoads, TypesMenuChoiceCThenCountThenEachPoint) {
  const auto typed = parse_key_notation("C2\n7\n50\n-12.5\n7.1\n1e-07\n3e+20\n");
  ASSERT_TRUE(typed) << typed.error();
  EXPECT_EQ(load_entry_keys({{7.0f, 50.0f, -12.5f}, {7.1f, 1e-7f, 3e20f}}), *typed);
}

TEST(MeasuredLoads, FrequencyListOfOneToFifteen) {
  const auto three = parse_frequency_list("7.0,7.1,1e1");
  ASSERT_TRUE(three.ok());
  EXPECT_EQ(*three, (std::vector<double>{7.0, 7.1, 10.0}));
  EXPECT_TRUE(parse_frequency_list("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15").ok());
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "more than 15 frequencies"},
      {"", "'' is not a frequency in MHz"},
      {"7,,8", "'' is not a frequency in MHz"},
      {"7, 8", "' 8' is not a frequency in MHz"},
      {"0x10", "'0x10' is not a frequency in MHz"},
      {"inf", "'inf' is not a frequency in MHz"},
      {"-7", "'-7' is not a frequency in MHz"},
      {"0", "'0' is not a frequency in MHz"},
      {"7MHz", "'7MHz' is not a frequency in MHz"},
  };
  for (const auto& c : bad) {
    const auto list = parse_frequency_list(c.text);
    ASSERT_FALSE(list.ok()) << c.text;
    EXPECT_EQ(list.error(), c.message);
  }
}

}  // namespace
}  // namespace host
