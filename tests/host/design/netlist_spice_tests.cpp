// The netlist of a design in ngspice: designs of all thirteen kinds of
// part, typed into the real program, written by --netlist, and simulated
// with each table row's load (R and the L or C that gives its X at that
// frequency) behind the subcircuit. ngspice finds the table's impedance,
// within the table's float precision (network/float_bound.h) and the two
// differences the netlist states: its series line and open stub are the
// ideal ones, where the calculator turns some reflections by its pi and
// its open stub's quarter wave by its pi too.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "network/float_bound.h"
#include "sections/spice_reference.h"
#include "state/program_state.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;
using sections_testing::SpicePort;

// The impedance of the circuit the netlist describes: the model's, with
// the ideal line for the series line and the ideal open stub.
Impedance circuit_impedance(const std::vector<SectionNote>& sections, double f, Impedance z) {
  for (const SectionNote& s : sections) {
    if (s.kind == SectionKind::series_line) {
      z = input_impedance(section_two_port(s, f), z);
    } else if (s.kind == SectionKind::shunt_stub && !s.shorted_stub) {
      const double x = -s.line_z0_ohm / std::tan(electrical_length_rad(s, f));
      z = input_impedance(shunt_admittance(1.0 / Impedance(0, x)), z);
    } else {
      z = section_impedance(s, f, z);
    }
  }
  return z;
}

const char* const loads =
    "C6\n3.5\n12.5\n-30\n7.1\n43\n30\n10.1\n2\n-80\n14.2\n200\n150\n21.2\n26\n-24\n28.5\n75\n75\nA";

TEST(NetlistInNgspice, FindsTheTablesImpedance) {
  if (!sections_testing::ngspice_available()) GTEST_SKIP() << "ngspice is not installed";
  const struct {
    const char* what;
    const char* sections;
  } designs[] = {
      {"shunt C, series L, series C, series R", "DF253.7\nADB.668\nADA500\nADL2\nA"},
      {"the four tuned circuits", "DC100\n2\nADD47\n.5\nADH330\n1.2\nADI150\n.8\nA"},
      {"line, open and shorted stubs, shunt L",
       "DE75\n.66\n350\nADJ50\n.8\n120\nO\nADJ93\n.84\n33\nS\nADG2.2\nA"},
      {"transformers up and down, shunt R, a long line",
       "DKU\n4\nADKD\n9\nADM1000\nADE50\n1\n1234\nA"},
      {"shunt parts only: tx and ant one node", "DF100\nADG5\nA"},
  };
  int kinds[14] = {};
  for (const auto& d : designs) {
    SCOPED_TRACE(d.what);
    const std::string dir = host_testing::make_temp_dir("netlist");
    const auto keys = parse_inputs(std::string(loads) + d.sections);
    ASSERT_TRUE(keys) << keys.error();
    HeadlessConfig config;
    config.keys = *keys;
    config.design.netlist = dir + "/match.cir";
    HeadlessHost host(config);
    ASSERT_EQ(host.run(), platform::exit_script_ended);
    // The table, and the design the session kept, as they were at the end.
    std::vector<Impedance> table;
    for (int i = 1; i <= 6; ++i) table.emplace_back(smith::state.load_r[i], smith::state.load_x[i]);
    const std::string netlist = host_testing::read_file(config.design.netlist);
    ASSERT_NE(netlist.find(".subckt match tx ant\n"), std::string::npos) << netlist;

    const auto sections = host.design().sections;
    for (const SectionNote& s : sections) ++kinds[static_cast<int>(s.kind)];
    std::vector<SpicePort> ports;
    std::vector<platform::LoadPoint> points = host.design().loads;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const double f_hz = double(points[k].freq_mhz) * 1e6;
      ports.push_back({f_hz, (k == 0 ? netlist : std::string()) + "X{p} {p} {p}a match\n" +
                                 sections_testing::load_elements("{p}a", points[k].r_ohm,
                                                                 points[k].x_ohm, f_hz)});
    }
    const auto spice = sections_testing::simulate(ports);
    for (std::size_t k = 0; k < points.size(); ++k) {
      const platform::LoadPoint& p = points[k];
      SCOPED_TRACE(testing::Message() << p.freq_mhz << " MHz");
      const Impedance load(p.r_ohm, p.x_ohm);
      const Impedance circuit = circuit_impedance(sections, p.freq_mhz, load);
      const Impedance model = design_impedance(sections, p.freq_mhz, load);
      // ngspice prints ten digits.
      EXPECT_LE(std::abs(spice[k] - circuit), 1e-8 * std::abs(circuit))
          << "ngspice " << spice[k] << ", the netlist's circuit " << circuit;
      EXPECT_LE(std::abs(spice[k] - table[k]), float_bound(sections, p.freq_mhz, load) +
                                                   std::abs(circuit - model) +
                                                   1e-8 * std::abs(circuit))
          << "ngspice " << spice[k] << ", the table " << table[k];
      // The two ideal parts differ from the calculator's by millionths.
      EXPECT_LE(std::abs(circuit - model), 1e-5 * std::abs(model));
    }
  }
  for (int kind = 1; kind <= 13; ++kind) EXPECT_GT(kinds[kind], 0) << "kind " << kind;
}

}  // namespace
}  // namespace host
