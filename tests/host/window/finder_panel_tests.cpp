/*
 * Sends keys to a FinderPanel and compares its chosen proposal with what design_matches finds for
 * the same design and settings, so the parts found are not written out here. One panel goes
 * through the whole first test, each step starting from the state the last one left. The second
 * test checks the drawn rows of swr_curve by themselves.
 */
#include <gtest/gtest.h>

#include "host/design/design_match.h"
#include "host/keys/key_table.h"
#include "host/window/finder_panel.h"

namespace {

using host::FinderPanel;
using host::key_codes::chr;
using host::key_codes::ext;

host::DesignRecord wire() {
  host::DesignRecord design;
  design.loads = {{7.1f, 20, -30}};
  return design;
}

TEST(FinderPanel, KeysChooseChangeAndClose) {
  FinderPanel panel({});
  panel.open(wire(), 50);
  ASSERT_TRUE(panel.is_open());
  const host::Matches m = host::design_matches(wire(), 50, {});
  EXPECT_EQ(panel.chosen()->sections, m.proposals[0].sections);
  EXPECT_EQ(panel.key(ext(72)), FinderPanel::Answer::shown);  // Up at the top stays
  EXPECT_EQ(panel.key(ext(80)), FinderPanel::Answer::shown);
  // One Down reaches the second proposal, so the Up before it neither wrapped nor was counted.
  EXPECT_EQ(panel.chosen()->sections, m.proposals[1].sections);
  EXPECT_EQ(panel.rows()[0], "Match finder at 7.1 MHz");
  EXPECT_EQ(panel.rows()[1].substr(0, 7), "E12 (S)");
  // S changes the series and finds again, from the first.
  EXPECT_EQ(panel.key(chr('s')), FinderPanel::Answer::shown);
  EXPECT_EQ(panel.rows()[1].substr(0, 7), "E24 (S)");
  host::FinderSettings e24;
  e24.series = host::PartSeries::e24;
  // The second proposal was chosen before S; the new search starts again at its first.
  EXPECT_EQ(panel.chosen()->sections, host::design_matches(wire(), 50, e24).proposals[0].sections);
  EXPECT_EQ(panel.key(chr(13)), FinderPanel::Answer::apply);
  EXPECT_FALSE(panel.is_open());
  panel.open(wire(), 50);
  // A key the panel does not know closes it and is handed back to the caller.
  EXPECT_EQ(panel.key(chr('x')), FinderPanel::Answer::not_mine);
  EXPECT_FALSE(panel.is_open());
  // Without loads there is nothing to choose: Enter applies nothing and leaves the panel open for
  // Escape to close.
  panel.open(host::DesignRecord{}, 50);
  EXPECT_EQ(panel.chosen(), nullptr);
  EXPECT_EQ(panel.key(chr(13)), FinderPanel::Answer::shown);
  EXPECT_EQ(panel.key(chr(27)), FinderPanel::Answer::closed);
}

TEST(FinderPanel, CurveRowsFromSwr1To3) {
  // Five rows from 3 down to 1 are 0.5 apart, so 2.0 falls on rows[2]; 7.15 is midway, the sixth
  // of 11 columns after the label.
  const auto rows = host::swr_curve({7.0, 7.15, 7.3}, {1.0, 2.0, 9.0}, 11, 5);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "3          *");  // off the top is drawn at 3
  EXPECT_EQ(rows[2], "|     *     ");
  EXPECT_EQ(rows[4], "1*          ");
}

}  // namespace
