// The design's files as the hosts keep them: written at a main menu only
// when the design changed, all four under fresh names for {Save}, the
// netlist's refusals, and the size of the plot of a long sweep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/design/design_header.h"
#include "host/design/design_outputs.h"
#include "host/design/netlist_file.h"
#include "host/design/plot_file.h"
#include "host/network/lossy_model.h"

namespace host {
namespace {

using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;
using platform::SectionKind;
using platform::SectionNote;

DesignRecord two_loads() {
  DesignRecord design;
  design.loads = {{7.0f, 43, 30}, {7.2f, 60, -10}};
  return design;
}

SectionNote shunt_c(float pf) {
  SectionNote s;
  s.kind = SectionKind::shunt_c;
  s.c_pf = pf;
  return s;
}

TEST(DesignOutputs, WrittenAtAMainMenuOnlyWhenTheDesignChanged) {
  const std::string dir = make_temp_dir("outputs");
  const DesignPaths paths{dir + "/d.s1p", dir + "/n.s2p", dir + "/n.cir", dir + "/p.svg"};
  DesignOutputs outputs(paths);
  const std::string all[] = {paths.design, paths.network, paths.netlist, paths.plot};
  const auto none_left = [&] {
    for (const std::string& path : all) std::filesystem::remove(path);
  };
  const auto count = [&] {
    int n = 0;
    for (const std::string& path : all) n += file_exists(path) ? 1 : 0;
    return n;
  };
  // No loads yet: nothing, so that an older design is kept.
  outputs.update(DesignRecord{}, 50);
  EXPECT_EQ(count(), 0);
  DesignRecord design = two_loads();
  outputs.update(design, 50);
  EXPECT_EQ(count(), 4);
  none_left();
  outputs.update(design, 50);  // the same design: nothing written
  EXPECT_EQ(count(), 0);
  design.computed = shunt_c(100);  // under review, not yet part of it
  outputs.update(design, 50);
  EXPECT_EQ(count(), 0);
  design.results_kept();
  outputs.update(design, 50);
  EXPECT_EQ(count(), 4);
  EXPECT_NE(read_file(paths.design).find("!   1. shunt C 100 pF\n"), std::string::npos);
  none_left();
  outputs.update(design, 75);  // the chart's impedance changes the plot's SWR
  EXPECT_EQ(count(), 4);
  EXPECT_NE(read_file(paths.design).find("! normalising impedance 75 ohm\n"), std::string::npos);
}

// --lossy: the design, the network and the plot follow the lossy model and
// say so second from the top; the netlist says it keeps the ideal parts.
TEST(DesignOutputs, LossyModelAndTheReadout) {
  const std::string dir = make_temp_dir("lossy");
  DesignRecord design = two_loads();
  SectionNote coil;
  coil.kind = SectionKind::series_l;
  coil.l_uh = 1.5f;
  design.sections = {coil, shunt_c(120)};
  AnalysisSettings lossy_model;
  lossy_model.lossy = true;
  lossy_model.losses.coil_q = 50;
  const DesignPaths ideal_paths{dir + "/i.s1p", dir + "/i.s2p", "", ""};
  const DesignPaths lossy_paths{dir + "/l.s1p", dir + "/l.s2p", dir + "/l.cir", "", ""};
  DesignOutputs(ideal_paths).update(design, 50);
  DesignOutputs(lossy_paths, {}, lossy_model).update(design, 50);
  const std::string lossy = read_file(lossy_paths.design);
  const std::string said = "! lossy model: coils of Q 50, capacitors of Q 1000, lines lossless\n";
  EXPECT_EQ(lossy.find(said), lossy.find('\n') + 1) << lossy;
  EXPECT_EQ(read_file(ideal_paths.design).find("lossy"), std::string::npos);
  const std::string network = read_file(lossy_paths.network);
  EXPECT_EQ(network.find(said), network.find('\n') + 1) << network;
  EXPECT_NE(read_file(lossy_paths.netlist)
                .find("* ideal parts, not the lossy model (coils of Q 50, capacitors of Q 1000, "
                      "lines lossless)\n"),
            std::string::npos)
      << read_file(lossy_paths.netlist);
  // The matched impedance at 7 MHz is the lossy model's.
  const Complex z = lossy_design_impedance(design.sections, 7.0f, {43, 30}, lossy_model.losses);
  const Complex gamma = (z - 50.0) / (z + 50.0);
  std::smatch row;
  ASSERT_TRUE(std::regex_search(lossy, row, std::regex("\n7 (\\S+) (\\S+)\n")));
  EXPECT_NEAR(std::stod(row[1]), gamma.real(), 1e-12);
  EXPECT_NEAR(std::stod(row[2]), gamma.imag(), 1e-12);
  EXPECT_EQ(read_file(ideal_paths.design).find(row[0].str()), std::string::npos);
}

TEST(DesignOutputs, SaveWritesAllFourUnderTheFirstFreeNumber) {
  const std::string dir = make_temp_dir("save");
  DesignOutputs outputs(DesignPaths{});
  EXPECT_FALSE(outputs.active());
  EXPECT_EQ(outputs.save_numbered(DesignRecord{}, 50, dir).names, "");
  host_testing::write_file(dir + "/smithcalc-design-0001.svg", "mine");
  const DesignOutputs::Saved saved = outputs.save_numbered(two_loads(), 50, dir);
  EXPECT_EQ(saved.names, "smithcalc-design-0002.s1p, .s2p, .cir, .svg");
  EXPECT_EQ(saved.problems, "");
  for (const char* ending : {".s1p", ".s2p", ".cir", ".svg"})
    EXPECT_TRUE(file_exists(dir + "/smithcalc-design-0002" + ending)) << ending;
  EXPECT_EQ(read_file(dir + "/smithcalc-design-0001.svg"), "mine");
  EXPECT_EQ(outputs.save_numbered(two_loads(), 50, dir).names,
            "smithcalc-design-0003.s1p, .s2p, .cir, .svg");

  // What cannot be written is told, and the rest is saved.
  DesignRecord open = two_loads();
  SectionNote series_c;
  series_c.kind = SectionKind::series_c;  // of 0 pF: an open at every frequency
  open.sections = {series_c};
  const DesignOutputs::Saved told = outputs.save_numbered(open, 50, dir);
  EXPECT_EQ(told.names, "smithcalc-design-0004.s1p, .s2p, .cir, .svg");
  EXPECT_NE(told.problems.find("smithcalc-design-0004.s1p: not written: points 1, 2 left out: "
                               "no finite impedance"),
            std::string::npos)
      << told.problems;
  EXPECT_NE(told.problems.find("smithcalc-design-0004.cir: not written: part 1 (series C 0 pF): "
                               "a C of 0 pF in series is an open"),
            std::string::npos)
      << told.problems;
  EXPECT_FALSE(file_exists(dir + "/smithcalc-design-0004.s1p"));
  EXPECT_TRUE(file_exists(dir + "/smithcalc-design-0004.svg"));  // the loads alone
}

TEST(Netlist, PartsNoCircuitHoldsWriteNothing) {
  const struct {
    const char* what;
    SectionNote part;
    const char* fault;  // empty: written
  } cases[] = {
      {"a series C of 0 pF",
       [] {
         SectionNote s;
         s.kind = SectionKind::series_c;
         return s;
       }(),
       "part 1 (series C 0 pF): a C of 0 pF in series is an open"},
      {"a shunt C of 0 pF is no element", shunt_c(0), ""},
      {"a shunt L of 0 uH",
       [] {
         SectionNote s;
         s.kind = SectionKind::shunt_l;
         return s;
       }(),
       "part 1 (shunt L 0 uH): it is a short across the network"},
      {"a series L of 0 uH is a short",
       [] {
         SectionNote s;
         s.kind = SectionKind::series_l;
         return s;
       }(),
       ""},
      {"a transformer of ratio 0",
       [] {
         SectionNote s;
         s.kind = SectionKind::transformer;
         s.transform_ratio = 0;
         return s;
       }(),
       "part 1 (transformer 0:1 up): a transformer of ratio 0 shorts the network"},
      {"a line of negative velocity factor",
       [] {
         SectionNote s;
         s.kind = SectionKind::series_line;
         s.line_z0_ohm = 50;
         s.line_vf = -0.66f;
         s.line_len_cm = 100;
         return s;
       }(),
       "part 1 (line 100 cm, 50 ohm, velocity factor -0.66): ngspice's lossless line takes no "
       "delay or impedance of 0 or below"},
      {"an infinite R",
       [] {
         SectionNote s;
         s.kind = SectionKind::series_r;
         s.r_ohm = INFINITY;
         return s;
       }(),
       "part 1 (series R inf ohm): a value that is not finite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OutputText out = spice_netlist({c.part}, {"smithcalc matching network netlist"});
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(out.notice, "");
      EXPECT_NE(out.text.find(".subckt match tx ant\n"), std::string::npos) << out.text;
      EXPECT_TRUE(out.text.ends_with(".ends match\n")) << out.text;
    } else {
      EXPECT_EQ(out.text, "");
      EXPECT_EQ(out.notice, std::string("not written: ") + c.fault);
    }
  }
}

// Drawn at the picture's resolution: a sweep of 100 000 frequencies makes
// no bigger a picture than a few hundred.
TEST(Plot, ALongSweepMakesASmallPicture) {
  DesignSweep sweep;
  sweep.measured = true;
  const int n = 100000;
  for (int k = 0; k < n; ++k) {
    sweep.freq_mhz.push_back(1 + 29.0 * k / (n - 1));
    const std::complex<double> gamma = std::polar(0.7, 2 * 3.141592653589793 * k / n);
    const std::complex<double> z = 50.0 * (1.0 + gamma) / (1.0 - gamma);
    sweep.load_ohm.push_back(z);
    sweep.matched_ohm.push_back(z * 0.5);
  }
  sweep.table_mhz = {1, 5, 10, 20, 30};
  const OutputText plot = plot_svg(sweep, {"smithcalc design plot", "source: sweep.s1p"}, 50);
  EXPECT_EQ(plot.notice, "");
  EXPECT_LT(plot.text.size(), 200u * 1024) << "bytes";
  EXPECT_TRUE(plot.text.ends_with("</svg>\n"));
}

// The plot spans the band of interest: --band as given, else the table's
// span with a tenth on each side, kept within a measured sweep; a table of
// one frequency shows the whole sweep.
TEST(Plot, SpansTheBandOfInterest) {
  const struct {
    bool measured;
    std::vector<float> table;
    std::optional<Band> band;
    double first, last;
  } cases[] = {
      {true, {3.5f, 3.6f, 3.8f}, {}, 3.47, 3.83},                 // 80 m in 1.8 to 30 MHz
      {true, {1.8f, 2.0f}, {}, 1.8, 2.02},                        // at the sweep's low end
      {true, {7.1f, 7.1f}, {}, 1.8, 30},                          // one frequency: all of it
      {true, {3.5f, 3.8f}, Band{3.5, 4}, 3.5, 4},                 // --band
      {true, {3.5f, 3.8f}, Band{3.6, 3.6}, 3.47, 3.83},           // --band of one frequency
      {true, {}, {}, 1.8, 30},                                    // no table
      {false, {14.0f, 14.35f}, {}, 14.0 - 0.035, 14.35 + 0.035},  // typed: beyond the points
  };
  for (const auto& c : cases) {
    DesignSweep sweep;
    sweep.measured = c.measured;
    sweep.table_mhz = c.table;
    if (c.measured)
      for (double f = 1.8; f < 30.0001; f += 0.01) sweep.freq_mhz.push_back(f);
    else
      sweep.freq_mhz.assign(c.table.begin(), c.table.end());
    const PlotSpan span = plot_span(sweep, c.band);
    EXPECT_NEAR(span.first_mhz, c.first, 1e-5) << c.table.size() << " " << c.last;
    EXPECT_NEAR(span.last_mhz, c.last, 1e-5) << c.table.size() << " " << c.first;
  }
}

// A sweep whose impedance never moves is a path of no length on the chart:
// a dot at each end shows it. The legend stays inside the plot's panel.
TEST(Plot, AHeldLoadShowsOnTheChartAndTheLegendInsideThePanel) {
  DesignSweep sweep;
  sweep.measured = true;
  for (int k = 0; k < 101; ++k) {
    sweep.freq_mhz.push_back(7 + 0.005 * k);
    sweep.load_ohm.push_back({12, 30});
    sweep.matched_ohm.push_back({50, 0.001 * (k - 50)});
  }
  const OutputText plot = plot_svg(sweep, {"smithcalc design plot"}, 50);
  const std::regex before_dot("<circle [^>]*r=\"2.5\" fill=\"#8c8c8c\"/>");
  const auto dots = std::distance(
      std::sregex_iterator(plot.text.begin(), plot.text.end(), before_dot), std::sregex_iterator());
  EXPECT_EQ(dots, 2);
  std::smatch box;
  ASSERT_TRUE(std::regex_search(
      plot.text, box,
      std::regex("<rect x=\"([0-9.]+)\" y=\"[0-9.]+\" width=\"([0-9.]+)\"[^>]*fill-opacity")));
  const SwrAxes axes;
  EXPECT_GE(std::stod(box[1]), axes.left);
  EXPECT_LE(std::stod(box[1]) + std::stod(box[2]), axes.left + axes.width);
}

// SOURCE_DATE_EPOCH, where set to whole seconds, is the time the files say;
// anything else is passed over for the time now.
TEST(DesignHeader, TheTimeOfSourceDateEpoch) {
  const struct {
    const char* value;
    const char* time;  // empty: the time now
  } cases[] = {
      {"86400", "1970-01-02 00:00:00 UTC"},
      {"1798070400", "2026-12-24 00:00:00 UTC"},
      {"0", "1970-01-01 00:00:00 UTC"},
      {"-5", ""},
      {"12x", ""},
      {"", ""},
      {"99999999999999", ""},
      {" 86400", ""},
  };
  const std::string now = time_now_text();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    setenv("SOURCE_DATE_EPOCH", c.value, 1);
    const std::string got = time_now_text();
    unsetenv("SOURCE_DATE_EPOCH");
    if (*c.time) {
      EXPECT_EQ(got, c.time);
    } else {
      EXPECT_EQ(got.substr(0, 10), now.substr(0, 10));  // today, not a year of its own
    }
  }
}

}  // namespace
}  // namespace host
