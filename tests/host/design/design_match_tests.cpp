#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "host/design/design_match.h"
#include "host/design/parts_list.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "host/text/shortest_text.h"
#include "support/dialogue.h"

namespace {

using host::Topology;
using platform::SectionKind;
using platform::SectionNote;

// The SWR column of the last result table a run stands at.
double last_table_swr(const testing_support::Run& run, std::size_t row = 0) {
  const auto tables = testing_support::review_screens(run);
  if (tables.empty()) return NAN;
  return std::stod(tables.back()[4 + row].substr(21, 7));
}

std::string text(double v) { return host::shortest_text(static_cast<float>(v)); }

// Random loads over the whole chart, typed, some with a series capacitor
// kept first: applying each exact L network proposed through its keys
// gives the table the proposal promises at the centre, to the table's
// tenth (the table cuts the SWR down to a tenth in single precision).
TEST(DesignMatch, ProposalsTypedGiveTheirTable) {
  std::mt19937 random(1031);
  std::uniform_real_distribution<double> unit(0, 1);
  host::FinderSettings exact;
  exact.series = host::PartSeries::exact;
  for (int trial = 0; trial < 24; ++trial) {
    const float f = static_cast<float>(1.8 + unit(random) * 50);
    const float r = static_cast<float>(std::exp(unit(random) * std::log(2000.0)));
    const float x = static_cast<float>((trial % 4 < 2 ? -1 : 1) * unit(random) * 800);
    std::string keys = "C1\n" + text(f) + "\n" + text(r) + "\n" + text(x) + "\nA";
    host::DesignRecord design;
    design.loads = {{f, r, x}};
    if (trial % 3 == 0) {
      SectionNote c{SectionKind::series_c};
      c.c_pf = 220;
      design.sections.push_back(c);
      keys += "DA220\nA";
    }
    const host::Matches m = host::design_matches(design, 50, exact);
    SCOPED_TRACE(keys);
    ASSERT_TRUE(m.problem.empty()) << m.problem;
    for (std::size_t n = 0; n < m.proposals.size(); ++n) {
      const host::Proposal& p = m.proposals[n];
      if (p.topology != Topology::l_shunt_first && p.topology != Topology::l_series_first) continue;
      const testing_support::Run run = testing_support::run_keys(keys + host::proposal_keys(p));
      const double shown = last_table_swr(run);
      EXPECT_NEAR(shown, std::floor(p.centre_swr * 10) / 10, 0.1 + 1e-9) << "proposal " << n + 1;
      EXPECT_EQ(shown, 1.0) << "proposal " << n + 1;
    }
  }
}

TEST(DesignMatch, KeysOfEachKind) {
  struct Case {
    SectionNote note;
    const char* keys;
  };
  SectionNote c{SectionKind::shunt_c};
  c.c_pf = 150;
  SectionNote l{SectionKind::series_l};
  l.l_uh = 0.68f;
  SectionNote line{SectionKind::series_line};
  line.line_z0_ohm = 50, line.line_vf = 0.66f, line.line_len_cm = 106;
  SectionNote stub = line;
  stub.kind = SectionKind::shunt_stub;
  stub.shorted_stub = true;
  SectionNote down{SectionKind::transformer};
  down.transform_ratio = static_cast<float>(1 / double(16.0f));
  SectionNote up{SectionKind::transformer};
  up.transform_ratio = 4;
  const Case cases[] = {
      {c, "DF150\nAE"},
      {l, "DB0.68\nAE"},
      {line, "DE50\n0.66\n106\nAE"},
      {stub, "DJ50\n0.66\n106\nS\nAE"},
      {down, "DKD\n16\nAE"},
      {up, "DKU\n4\nAE"},
  };
  for (const Case& k : cases) {
    host::Proposal p;
    p.sections = {k.note};
    EXPECT_EQ(host::proposal_keys(p), k.keys);
  }
}

}  // namespace

namespace {

// Tuning at the review: the section's last value undone and typed again
// 1 % (or any per cent) off, its other answers as they were; the review
// then shows the section the tuning says.
TEST(DesignMatch, TuningRetypesTheLastValue) {
  const std::string loads = "C1\n7.1\n20\n-30\nA";
  struct Case {
    std::string section_keys;
    double percent;
    const char* words;
  } cases[] = {
      {"DF150\n", 1, "shunt C 151.5 pF"},
      {"DB1\n", -10, "series L 0.9 uH"},
      {"DJ50\n.66\n100\nS\n", 10, "shorted stub 110 cm, 50 ohm, velocity factor 0.66"},
      {"DKD\n4\n", 1, "transformer 4.04:1 down"},
      {"DE50\n.66\n100\n", 1, "line 101 cm, 50 ohm, velocity factor 0.66"},
  };
  for (const Case& c : cases) {
    host::HeadlessConfig config;
    config.keys = *host::parse_inputs(loads + c.section_keys);
    host::HeadlessHost before(config);
    before.run();
    ASSERT_TRUE(before.design().computed) << c.section_keys;
    const auto t = host::tuning(*before.design().computed, c.percent);
    ASSERT_TRUE(t) << c.section_keys;
    EXPECT_EQ(host::part_words(t->section), c.words);
    for (std::size_t k = 0; k < t->undos; ++k) config.keys.emplace_back(host::Step::undo);
    config.keys.insert(config.keys.end(), t->keys.begin(), t->keys.end());
    host::HeadlessHost after(config);
    after.run();
    ASSERT_TRUE(after.design().computed) << c.section_keys;
    EXPECT_EQ(host::part_words(*after.design().computed), c.words) << c.section_keys;
  }
}

}  // namespace
