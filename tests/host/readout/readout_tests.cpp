// The readout's figures: frequencies as given, SWR rounded (not cut) in
// its rows, and the band's edges against a dense evaluation of the same
// design on an antenna whose impedance is known between the measured points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/network/section_model.h"
#include "host/readout/readout.h"
#include "host/readout/readout_table.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

DesignRecord typed(std::vector<platform::LoadPoint> loads, std::vector<SectionNote> sections = {}) {
  DesignRecord design;
  design.loads_entered(std::move(loads), nullptr);
  design.sections = std::move(sections);
  return design;
}

TEST(Readout, FrequenciesAsGivenToTheHertz) {
  EXPECT_EQ(given_hz(3.55f), 3550000);
  EXPECT_EQ(given_hz(14.123456f), 14123456);
  EXPECT_EQ(given_hz(29.7f), 29700000);
  EXPECT_EQ(given_hz(0.1357f), 135700);
}

TEST(Readout, RowsRoundSwrWhereTheTableCutsIt) {
  // SWR 1.999 and 2.9 against 50 ohm, as the 80 m table showed
  // them cut to 1.9 and 2.8.
  const DesignRecord design = typed({{3.5f, 99.95f, 0}, {3.55f, 145, 0}, {3.6f, 50, 0}});
  const auto readout = make_readout(design, 50, AnalysisSettings{});
  ASSERT_TRUE(readout);
  const auto lines = readout_table(*readout);
  std::vector<std::vector<std::string>> values;
  for (const ReadoutLine& line : lines)
    if (line.kind == ReadoutLine::Kind::values) values.push_back(line.cells);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0][0], "3.500000");
  EXPECT_EQ(values[0][1], "99.95");
  EXPECT_EQ(values[0][3], "2.00");
  EXPECT_EQ(values[1][0], "3.550000");
  EXPECT_EQ(values[1][3], "2.90");
  EXPECT_EQ(values[2][3], "1.00");
  EXPECT_EQ(values[2][4], "inf");  // a perfect match returns nothing
  // Return loss, reflection and mismatch loss of SWR 2.9.
  const Figures& f = readout->points[1].after;
  EXPECT_NEAR(f.gamma, 95.0 / 195, 1e-12);
  EXPECT_NEAR(f.return_loss_db, -20 * std::log10(95.0 / 195), 1e-12);
  EXPECT_NEAR(f.mismatch_loss_db, -10 * std::log10(1 - std::pow(95.0 / 195, 2)), 1e-12);
  // The panel keeps every row within its width.
  for (const std::string& row : panel_rows(lines)) EXPECT_LE(row.size(), 63u) << row;
}

TEST(Readout, TheSectionUnderReviewCounts) {
  SectionNote coil;
  coil.kind = SectionKind::series_l;
  coil.l_uh = 0.24f;
  DesignRecord design = typed({{14.2f, 12, 0}});
  design.section_computed(coil);
  const auto readout = make_readout(design, 50, AnalysisSettings{});
  ASSERT_TRUE(readout);
  EXPECT_TRUE(readout->reviewing);
  ASSERT_EQ(readout->sections.size(), 1u);
  EXPECT_EQ(readout->points[0].after.z_ohm, design_impedance(readout->sections, 14.2f, {12, 0}));
  ASSERT_EQ(readout->points[0].stress.parts.size(), 1u);
  EXPECT_NEAR(readout->points[0].stress.parts[0].rms_amps, std::sqrt(100.0 / (12 + 21.4 / 200)),
              0.01);
  EXPECT_FALSE(make_readout(DesignRecord{}, 50, AnalysisSettings{}));
}

// A series resonant antenna: R with L and C, known at every frequency.
Complex antenna(double f_hz) {
  const double w = 2 * std::numbers::pi * f_hz;
  return {30, w * 20e-6 - 1 / (w * 100e-12)};
}

TEST(Readout, BandEdgesWithinATenthOfTheMeasuredStep) {
  // Measured every 20 kHz from 3 to 4.6 MHz; a transformer 30 -> 50 ohm.
  auto source = std::make_shared<LoadSource>();
  const double step = 20e3;
  for (double f = 3.0e6; f <= 4.6e6 + 1; f += step) {
    source->frequency_hz.push_back(f);
    const Complex z = antenna(f);
    source->gamma.push_back((z - 50.0) / (z + 50.0));
  }
  SectionNote transformer;
  transformer.kind = SectionKind::transformer;
  transformer.transform_ratio = 50.0f / 30;
  const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(20e-6 * 100e-12));
  DesignRecord design;
  design.loads_entered({{static_cast<float>(f0 / 1e6), 30, 0}}, source);
  design.sections = {transformer};
  AnalysisSettings settings;
  settings.band = Band{3.4, 3.8};
  const auto readout = make_readout(design, 50, settings);
  ASSERT_TRUE(readout);
  EXPECT_TRUE(readout->measured);
  EXPECT_EQ(readout->band_points, 21u);
  ASSERT_TRUE(readout->after && readout->before);

  // The same design, densely, on the antenna itself.
  const auto swr_at = [&](double f) {
    return swr_of(design_impedance(design.sections, f / 1e6, antenna(f)), 50);
  };
  const auto crossing = [&](double from, double to, double limit) {
    const double dense = step / 1000;
    double f = from;
    while ((swr_at(f) <= limit) == (swr_at(from) <= limit) && f < to) f += dense;
    return f;
  };
  for (const Bandwidth* b : {&readout->after->swr_1_5, &readout->after->swr_2}) {
    SCOPED_TRACE(b->limit);
    ASSERT_TRUE(b->reached);
    EXPECT_FALSE(b->low_open || b->high_open);
    EXPECT_NEAR(b->low_hz, crossing(3.0e6, f0, b->limit), step / 10);
    EXPECT_NEAR(b->high_hz, crossing(f0, 4.6e6, b->limit), step / 10);
  }
  EXPECT_NEAR(readout->after->lowest_swr, 1.0, 0.02);
  EXPECT_NEAR(readout->after->lowest_swr_hz, f0, step);
  // Before the transformer 30 ohm is SWR 1.67 at best: no 1.5 bandwidth.
  EXPECT_FALSE(readout->before->swr_1_5.reached);
  EXPECT_TRUE(readout->before->swr_2.reached);
}

TEST(Readout, BandwidthOpenAtTheSweepsEnd) {
  const std::vector<double> f{1, 2, 3, 4};
  const auto b = band_figures(f, {1.2, 1.1, 1.3, 1.8}, 1, 4);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->lowest_swr_hz, 2);
  EXPECT_TRUE(b->swr_2.low_open && b->swr_2.high_open);
  EXPECT_EQ(b->swr_1_5.low_hz, 1);
  EXPECT_TRUE(b->swr_1_5.low_open);
  EXPECT_NEAR(b->swr_1_5.high_hz, 3 + 0.2 / 0.5, 1e-12);
  EXPECT_FALSE(b->swr_1_5.high_open);
  // No point in the band: the nearest to its middle stands for it.
  const auto outside = band_figures(f, {1.2, 1.1, 1.3, 1.8}, 3.9, 3.95);
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->lowest_swr_hz, 4);
}

}  // namespace
}  // namespace host
