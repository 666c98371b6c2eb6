// The design file: what it says it is, and the property that every file it
// writes is read back by --load's reader to the design's impedances at the
// same frequencies, or nothing is written and the notice says why, over
// random designs on ordinary and extreme loads.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "host/design/design_file.h"
#include "host/design/design_header.h"
#include "host/design/design_sweep.h"
#include "host/keys/key_notation.h"
#include "host/measurement/measured_loads.h"
#include "host/run/undo_session.h"
#include "host/touchstone/touchstone.h"
#include "network/random_design.h"
#include "support/environment.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

// Sets the kind first, then lets the callback fill in the fields that kind uses; the rest keep
// their SectionNote defaults. A plain function pointer takes only lambdas that capture nothing, so
// every value stands in the lambda itself.
SectionNote part(SectionKind kind, void (*set)(SectionNote&)) {
  SectionNote s;
  s.kind = kind;
  set(s);
  return s;
}

// The loads are typed as 7.2, 7.0, 7.1 MHz, yet the source line must say 7 to 7.2: the span comes
// from the lowest and highest frequency, not from the first and last load.
TEST(DesignFile, SaysWhatItIs) {
  DesignRecord design;
  design.loads = {{7.2f, 80, 12}, {7.0f, 43, -30}, {7.1f, 60, 0}};
  design.sections = {
      part(SectionKind::shunt_c, [](SectionNote& s) { s.c_pf = 253.7f; }),
      part(SectionKind::series_l, [](SectionNote& s) { s.l_uh = 0.668f; }),
      part(SectionKind::series_line,
           [](SectionNote& s) {
             s.line_len_cm = 106;
             s.line_z0_ohm = 50;
             s.line_vf = 0.66f;
           }),
      part(SectionKind::shunt_stub,
           [](SectionNote& s) {
             s.line_len_cm = 50;
             s.line_z0_ohm = 75;
             s.line_vf = 0.66f;
           }),
      part(SectionKind::shunt_stub,
           [](SectionNote& s) {
             s.line_len_cm = 12.5f;
             s.line_z0_ohm = 300;
             s.line_vf = 0.8f;
             s.shorted_stub = true;
           }),
      part(SectionKind::transformer,
           [](SectionNote& s) { s.transform_ratio = static_cast<float>(1 / 6.0); }),
      part(SectionKind::transformer, [](SectionNote& s) { s.transform_ratio = 4; }),
      part(SectionKind::series_tuned_parallel,
           [](SectionNote& s) {
             s.l_uh = 1;
             s.c_pf = 100;
           }),
      part(SectionKind::shunt_tuned_series,
           [](SectionNote& s) {
             s.l_uh = 2.5f;
             s.c_pf = 47;
           }),
      part(SectionKind::series_r, [](SectionNote& s) { s.r_ohm = 10; }),
      part(SectionKind::shunt_r, [](SectionNote& s) { s.r_ohm = 1000; }),
  };
  // The two transformers show how a ratio is worded: below 1 it is turned over and called down, so
  // the float nearest 1/6 reads 6:1 down, while 4 reads 4:1 up.
  const std::vector<std::string> want = {
      "smithcalc design, written 2026-12-24 09:30:00 UTC",
      "source: typed loads, 3 frequencies from 7 to 7.2 MHz",
      "parts, from the load to the transmitter:",
      "  1. shunt C 253.7 pF",
      "  2. series L 0.668 uH",
      "  3. line 106 cm, 50 ohm, velocity factor 0.66",
      "  4. open stub 50 cm, 75 ohm, velocity factor 0.66",
      "  5. shorted stub 12.5 cm, 300 ohm, velocity factor 0.8",
      "  6. transformer 6:1 down",
      "  7. transformer 4:1 up",
      "  8. series tuned circuit, L and C in parallel: L 1 uH, C 100 pF",
      "  9. shunt tuned circuit, L and C in series: L 2.5 uH, C 47 pF",
      "  10. series R 10 ohm",
      "  11. shunt R 1000 ohm",
      "normalising impedance 75 ohm",
  };
  EXPECT_EQ(design_description(design, "smithcalc design", 75, "2026-12-24 09:30:00 UTC"), want);

  // The typed loads stay in the design, so the lines checked below also show that a measurement
  // source takes their place in the description.
  auto source = std::make_shared<LoadSource>();
  source->name = "dipole-40m.s1p";
  source->port = 2;
  for (int k = 0; k <= 100; ++k) {
    // k runs from 0 to 100 inclusive, which gives 101 points, the last at 6.9e6 + 5e3 * 100 =
    // 7.4e6 Hz.
    source->frequency_hz.push_back(6.9e6 + 5e3 * k);
    source->given_impedance_ohm.emplace_back(50, 0);
  }
  // The design shares this object rather than holding a copy, which is why renaming the source
  // further down changes what the design says.
  design.source = source;
  design.sections.clear();
  const auto lines = design_description(design, "smithcalc design", 50, "now");
  EXPECT_EQ(lines[1], "source: dipole-40m.s1p, port 2, 101 frequencies from 6.9 to 7.4 MHz");
  EXPECT_EQ(lines[2], "parts: none, the loads as they are");
  // A name from outside stays on its line.
  source->name = "two\nlines.s1p";
  // The newline has become a question mark. The 23 characters compared are 8 for the label, 13 for
  // the name and 2 for the comma and space, so the port and frequencies after them are not checked
  // here.
  EXPECT_EQ(design_description(design, "x", 50, "now")[1].substr(0, 23), "source: two?lines.s1p, ");
}

// The design's points as the calculator typed them: what a session of
// `keys` leaves, and the file of it.
struct Typed {
  DesignRecord design;
  DesignSweep sweep;
  OutputText file;
};

// Replays the keys through a session, then derives the sweep from the resulting design and the
// file from that same sweep. The impedances a test compares with are therefore the very ones the
// file was written from.
Typed typed(const std::string& keys) {
  const auto inputs = parse_inputs(keys);
  EXPECT_TRUE(inputs) << inputs.error();
  QuietFront front;
  UndoSession session(front);
  for (const Input& input : *inputs) session.type(input);
  session.run();
  Typed t{session.design(), {}, {}};
  t.sweep = design_sweep(t.design);
  // The file is made against 50 ohm, the impedance the expected notices name; the fixed word for
  // the time keeps the text the same from run to run.
  t.file = design_touchstone(t.sweep, design_description(t.design, "smithcalc design", 50, "now"));
  return t;
}

// Every point of the file as --load types it (the reader, then the loads
// at exactly those frequencies), against the design's own impedance.
void expect_reads_back(const Typed& t, std::size_t left_out, bool same_floats = false) {
  const auto data = read_touchstone(t.file.text, "design.s1p");
  ASSERT_TRUE(data.ok()) << data.error() << "\n" << t.file.text;
  // Fatal, because the walk below pairs rows with points and means nothing if the counts disagree.
  ASSERT_EQ(data->frequency_hz.size() + left_out, t.sweep.freq_mhz.size()) << t.file.notice;
  std::size_t row = 0;
  for (std::size_t k = 0; k < t.sweep.freq_mhz.size(); ++k) {
    // Walks points and rows together; row moves on only at a match. With points at 7 and 8 MHz and
    // 7 left out, k = 0 finds the row for 8 and skips, then k = 1 matches it. Both lists must run
    // in the same order. The end test comes first so that no row past the last is read.
    const std::complex<double> z = t.sweep.matched_ohm[k];
    if (row == data->frequency_hz.size() || static_cast<float>(data->frequency_hz[row] / 1e6) !=
                                                static_cast<float>(t.sweep.freq_mhz[k]))
      continue;  // left out
    MeasurementChoice at;
    // One frequency is asked for, so the front load is the one for this row.
    at.at_mhz = {data->frequency_hz[row] / 1e6};
    const auto loads = measured_loads(*data, at, "design.s1p");
    ASSERT_TRUE(loads.ok()) << loads.error();
    const MeasuredLoad& load = loads->front();
    EXPECT_EQ(load.freq_mhz, static_cast<float>(t.sweep.freq_mhz[k]));
    // Rounded to floats, as typed: within a float's step of the design's.
    const double step = 0x1p-23 * std::abs(z);
    EXPECT_LE(std::abs(std::complex<double>(load.r_ohm, load.x_ohm) - z), step)
        << "at " << load.freq_mhz << " MHz: read back " << load.r_ohm << " " << load.x_ohm
        << ", the design " << z;
    if (same_floats) {
      EXPECT_EQ(load.r_ohm, static_cast<float>(z.real()));
      EXPECT_EQ(load.x_ohm, static_cast<float>(z.imag()));
    }
    ++row;
  }
  // A row that matches no point stops the walk there, so anything short of the last row means a
  // stray or misplaced one.
  EXPECT_EQ(row, data->frequency_hz.size()) << "rows in no order";
}

// Points are numbered as typed, not by frequency: 7 MHz typed second is point 2. At -50 ohm the
// reflection (z - 50) / (z + 50) divides by zero. At 1e12 + j1e12 it differs from 1 by only about
// 7e-11, so a double's rounding there costs more than a float's step in the impedance.
TEST(DesignFile, TypedLoadsReadBackOrAreToldWhyNot) {
  const struct {
    const char* what;
    const char* keys;
    std::size_t left_out;
    const char* notice;  // empty: all written
  } cases[] = {
      {"out of order: written in order", "C3\n30\n50\n0\n10\n25\n0\n20\n100\n0\nA", 0, ""},
      {"R = 1e20: reflection 1 in double", "C2\n7\n1e20\n0\n8\n50\n0\nA", 1,
       "point 1 left out: its reflection coefficient against 50 ohm is too near 1 to hold it"},
      {"R = 3e38", "C2\n8\n50\n0\n7\n3e38\n0\nA", 1, "point 2 left out: its reflection"},
      {"R = -3e38", "C2\n8\n50\n0\n7\n-3e38\n0\nA", 1, "point 2 left out: its reflection"},
      {"1e12 + j1e12 would come back as another impedance", "C2\n7\n1e12\n1e12\n8\n50\n0\nA", 1,
       "point 1 left out: its reflection coefficient against 50 ohm is too near 1"},
      {"R = -50: no reflection", "C2\n7\n-50\n0\n8\n50\n0\nA", 1,
       "point 1 left out: no finite reflection coefficient against 50 ohm"},
      {"a very high impedance that comes back", "C1\n7\n1e8\n-3e7\nA", 0, ""},
      {"every point left out", "C2\n7\n-50\n0\n8\n1e20\n0\nA", 2, "not written: point 1 left out"},
      {"a frequency typed twice", "C3\n10\n50\n0\n20\n50\n0\n10\n60\n0\nA", 3,
       "not written: frequency 10 MHz is typed twice (points 1 and 3): a Touchstone file holds "
       "each frequency once"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Typed t = typed(c.keys);
    if (std::string(c.notice).empty()) {
      EXPECT_EQ(t.file.notice, "");
    } else {
      // Only the start is compared, so a case may give just the part of the notice that matters to
      // it.
      EXPECT_TRUE(t.file.notice.starts_with(c.notice)) << t.file.notice;
    }
    // Nothing to read back here, so left_out goes unused for these cases.
    if (t.file.notice.starts_with("not written")) {
      EXPECT_EQ(t.file.text, "");
      continue;
    }
    // No section: the loads come back as the very floats typed.
    expect_reads_back(t, c.left_out, true);
  }
}

// Random designs on random loads, a few of them extreme: the file reads
// back, or says what it left out, or is not written and says why.
TEST(DesignFile, RandomDesignsReadBackOrAreToldWhyNot) {
  // One generator serves all 300 sessions, so a failing session comes back only with the same seed
  // and the sessions before it; the trace prints both numbers.
  const std::uint64_t seed = testing_support::from_environment("SMITHCALC_DESIGN_SEED", 20261225);
  Dice dice{std::mt19937_64(seed)};
  // The draw below picks from exactly eight entries; change the two together.
  const char* extreme[] = {"1e20", "3e38", "-3e38", "1e12", "-50", "0", "1e-30", "-1e-3"};
  int written = 0, refused = 0;
  for (int n = 0; n < 300; ++n) {
    std::string loads = "C";
    const int count = 1 + dice.below(15);
    loads += std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
      // Now and then a frequency typed again.
      const double f = dice.chance(0.05) ? 7 : dice.log_uniform(0.3, 600);
      loads += shortest_text(static_cast<float>(f)) + "\n";
      // Resistance and reactance are drawn separately, so a load may have one extreme part and one
      // ordinary.
      for (int part = 0; part < 2; ++part)
        loads +=
            (dice.chance(0.15) ? extreme[dice.below(8)]
                               : shortest_text(static_cast<float>(dice.log_uniform(1, 2000)))) +
            std::string("\n");
    }
    const std::string keys = random_session(dice, loads + "A");
    SCOPED_TRACE("seed " + std::to_string(seed) + ", session " + std::to_string(n) + ": " + keys);
    const Typed t = typed(keys);
    if (t.file.text.empty()) {
      EXPECT_TRUE(t.file.notice.starts_with("not written: ")) << t.file.notice;
      ++refused;
      continue;
    }
    // How many the notice names, one clause per reason.
    std::size_t left_out = 0;
    // Counts the missing rows from the text itself, not from the notice, so the two can be checked
    // against each other. The newline before and the space after the frequency keep 7 from
    // matching within 17 or 7.1.
    for (std::size_t k = 0; k < t.sweep.freq_mhz.size(); ++k) {
      const auto f = static_cast<float>(t.sweep.freq_mhz[k]);
      left_out += t.file.text.find("\n" + shortest_text(f) + " ") == std::string::npos ? 1 : 0;
    }
    // A notice must be there exactly when some point is missing.
    EXPECT_EQ(left_out == 0, t.file.notice.empty()) << t.file.notice;
    expect_reads_back(t, left_out);
    ++written;
  }
  // These floors keep the test from passing on sessions that nearly all end the same way: more
  // than half must be written, and a few refused.
  EXPECT_GT(written, 150);
  EXPECT_GT(refused, 5);
}

}  // namespace
}  // namespace host
