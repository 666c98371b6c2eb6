/*
 * Walks the parts from the load towards the transmitter, turns each into element lines between two
 * nodes and wraps them in one subcircuit. A part in series moves the walk on to a new node; a part
 * across the network hangs on the present one. Resistors for nodes inside a part gather in the
 * Netlist and are added once the walk is over. The first part that cannot be put as elements ends
 * the work: its number, words and reason come back with no text.
 */
#include "host/design/netlist_file.h"

#include <cmath>
#include <numbers>

#include "host/design/parts_list.h"
#include "host/network/section_model.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

// The calculator's 2 pi_value f L is the reactance of this much less L at
// the true pi; likewise for C.
constexpr double pi_scale = calculator_pi / std::numbers::pi;

std::string number(double value) { return shortest_text(value); }
// From uH to henry: 1 uH gives about 0.99999916e-6 H, as the calculator's pi is slightly below the
// true one.
double henry(float l_uh) { return l_uh * 1e-6 * pi_scale; }
double farad(float c_pf) { return c_pf * 1e-12 * pi_scale; }

// The elements of one part, or the reason no circuit holds it.
struct Part {
  std::string lines;
  std::string fault;
};

class Netlist {
 public:
  // The part `s`, number `n`, between `tx` and `load` (the same node for a
  // part across the network).
  Part part(const SectionNote& s, int n, const std::string& tx, const std::string& load);
  // Complete only after part() has run for the last part, since each inner node adds its resistor
  // there.
  std::string inner_paths() const { return inner_; }

 private:
  // A node inside part n, with its path to ground.
  std::string inner_node(int n, const char* suffix) {
    std::string name = "n" + std::to_string(n) + suffix;
    inner_ += "RD" + name + " " + name + " 0 1e15\n";
    return name;
  }
  std::string inner_;
};

// Tests all seven values whatever the kind, so a NaN in a field the kind does not use refuses the
// part too.
bool all_finite(const SectionNote& s) {
  return std::isfinite(s.c_pf) && std::isfinite(s.l_uh) && std::isfinite(s.r_ohm) &&
         std::isfinite(s.line_z0_ohm) && std::isfinite(s.line_vf) && std::isfinite(s.line_len_cm) &&
         std::isfinite(s.transform_ratio);
}

Part Netlist::part(const SectionNote& s, int n, const std::string& tx, const std::string& load) {
  const std::string id = std::to_string(n);
  // Equal node names are the only sign of a part across the network; its far end is then the
  // ground.
  const bool across = tx == load;
  const std::string far = across ? "0" : load;
  const auto element = [&](char kind, const std::string& a, const std::string& b, double value) {
    return std::string(1, kind) + id + " " + a + " " + b + " " + number(value) + "\n";
  };
  // A part of no impedance: a short in series, no circuit across.
  const auto nothing = [&]() -> Part {
    if (across) return {"", "it is a short across the network"};
    return {"V" + id + " " + tx + " " + load + " 0\n", ""};
  };
  if (!all_finite(s)) return {"", "a value that is not finite"};
  switch (s.kind) {
    case SectionKind::series_c:
      if (s.c_pf == 0) return {"", "a C of 0 pF in series is an open"};
      return {element('C', tx, far, farad(s.c_pf)), ""};
    case SectionKind::shunt_c:
      // An open across changes nothing, so it leaves a remark and no fault, while the same C in
      // series would cut the network.
      if (s.c_pf == 0) return {"* no element: a C of 0 pF across is an open\n", ""};
      return {element('C', tx, far, farad(s.c_pf)), ""};
    case SectionKind::series_l:
    case SectionKind::shunt_l:
      if (s.l_uh == 0) return nothing();
      return {element('L', tx, far, henry(s.l_uh)), ""};
    case SectionKind::series_r:
    case SectionKind::shunt_r:
      if (s.r_ohm == 0) return nothing();
      return {element('R', tx, far, s.r_ohm), ""};
    case SectionKind::series_tuned_series:
    case SectionKind::shunt_tuned_series: {
      if (s.c_pf == 0) return {"", "a C of 0 pF in series is an open"};
      // With no L the C alone remains, and no middle node is needed.
      if (s.l_uh == 0) return {element('C', tx, far, farad(s.c_pf)), ""};
      const std::string middle = inner_node(n, "m");
      return {element('L', tx, middle, henry(s.l_uh)) + element('C', middle, far, farad(s.c_pf)),
              ""};
    }
    case SectionKind::series_tuned_parallel:
    case SectionKind::shunt_tuned_parallel: {
      // An L of 0 shorts the C beside it, whatever its value; a C of 0 below merely leaves the L
      // alone.
      if (s.l_uh == 0) return nothing();
      std::string lines = element('L', tx, far, henry(s.l_uh));
      if (s.c_pf != 0) lines += element('C', tx, far, farad(s.c_pf));
      return {lines, ""};
    }
    case SectionKind::series_line:
    case SectionKind::shunt_stub: {
      // The calculator's electrical length grows with f as a delay does.
      const double delay_s = electrical_length_rad(s, 1) / (2 * std::numbers::pi * 1e6);
      if (!(delay_s > 0) || !(s.line_z0_ohm > 0))
        return {"", "ngspice's lossless line takes no delay or impedance of 0 or below"};
      // A shorted stub ends on the ground and a series line on the load's node; an open stub needs
      // a node of its own with nothing but the 1e15 ohm path on it.
      const std::string end = across && !s.shorted_stub ? inner_node(n, "e") : far;
      return {"T" + id + " " + tx + " 0 " + end + " 0 Z0=" + number(s.line_z0_ohm) +
                  " TD=" + number(delay_s) + "\n",
              ""};
    }
    case SectionKind::transformer: {
      const double ratio = s.transform_ratio;
      if (ratio == 0) return {"", "a transformer of ratio 0 shorts the network"};
      // V(tx) = e V(load), and g times the current into tx flows into the
      // load: the impedance e g times the load's, e = g = sqrt(ratio).
      const double turns = std::sqrt(std::fabs(ratio));
      // The 0 V source from this node to ground measures the current into tx, which F copies times
      // the turns. Ratio 4 gives turns of 2: twice the load's voltage at tx and twice the current
      // into the load, so 50 ohm looks like 200. For a negative ratio only E changes sign, as a
      // sign on both would cancel.
      const std::string sense = "n" + id + "s";
      return {"E" + id + " " + tx + " " + sense + " " + load + " 0 " +
                  number(ratio < 0 ? -turns : turns) + "\nV" + id + " " + sense + " 0 0\nF" + id +
                  " 0 " + load + " V" + id + " " + number(turns) + "\n",
              ""};
    }
  }
  return {"", "an unknown part"};
}

bool in_series(SectionKind kind) {
  switch (kind) {
    case SectionKind::series_c:
    case SectionKind::series_l:
    case SectionKind::series_tuned_series:
    case SectionKind::series_tuned_parallel:
    case SectionKind::series_line:
    case SectionKind::transformer:
    case SectionKind::series_r: return true;
    default: return false;
  }
}

}  // namespace

OutputText spice_netlist(const std::vector<SectionNote>& load_first,
                         const std::vector<std::string>& description) {
  // Counted ahead so that the walk knows the last part in series, whose transmitter side must be
  // named tx. For series L, shunt C, series C the count is 2: the L runs from ant to n1, the shunt
  // C hangs on n1, and the last C runs from n1 to tx.
  int series_left = 0;
  for (const SectionNote& s : load_first) series_left += in_series(s.kind) ? 1 : 0;
  Netlist netlist;
  std::string elements;
  std::string node = "ant";
  for (std::size_t k = 0; k < load_first.size(); ++k) {
    const SectionNote& s = load_first[k];
    const int n = static_cast<int>(k) + 1;
    std::string tx = node;
    if (in_series(s.kind)) tx = --series_left == 0 ? "tx" : "n" + std::to_string(n);
    const Part part = netlist.part(s, n, tx, node);
    if (!part.fault.empty())
      return {"",
              "not written: part " + std::to_string(n) + " (" + part_words(s) + "): " + part.fault};
    elements += "* " + std::to_string(n) + ". " + part_words(s) + "\n" + part.lines;
    // A node between two series capacitors would have no DC path without this. The outer nodes tx
    // and ant get none here.
    if (tx != node && tx != "tx") elements += "RD" + tx + " " + tx + " 0 1e15\n";
    node = tx;
  }
  // With no part in series, or no parts at all, the walk never leaves ant, and a 0 V source joins
  // the subcircuit's two pins.
  if (node != "tx") elements += "* tx and ant are one node\nVtx tx ant 0\n";
  std::string text = comment_lines(description, "* ");
  text +=
      "* node tx faces the transmitter, ant the load, 0 is the ground. L and C are\n"
      "* scaled by 3.14159/pi and the delays follow 300 m/us, as the calculator\n"
      "* computes. An open stub is the ideal one: the calculator's acts shorter\n"
      "* by (pi - 3.14159)/2 radians. A series line is the ideal one too. Each\n"
      "* inner node has a 1e15 ohm path to ground for the operating point.\n";
  text += ".subckt match tx ant\n" + elements + netlist.inner_paths() + ".ends match\n";
  return {text, ""};
}

}  // namespace host
