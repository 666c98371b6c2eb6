// The files a design is written to: the design itself (--save, a
// Touchstone one-port), the network alone (--network, a two-port), its
// netlist (--netlist) and its plot (--plot). Each is kept current at the
// main menu, written when the design (or the impedance it is normalised
// to) changed since it was last written and only then, whole or not at
// all, through write_whole_file. {Save} and Ctrl+S write all four under
// fresh names beside the pictures.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "host/files/design_sweep.h"
#include "host/files/output_file.h"
#include "host/run/design_record.h"

namespace host {

struct DesignPaths {
  std::string design;   // .s1p
  std::string network;  // .s2p
  std::string netlist;  // .cir
  std::string plot;     // .svg
};

// The impedance the calculator normalises its chart and SWR to, now.
double normalising_impedance();

class DesignOutputs {
 public:
  using Listener = std::function<void(const std::string& notice)>;
  explicit DesignOutputs(const DesignPaths& paths);
  bool active() const;

  // At a main menu. Nothing is written before there are loads: the files
  // keep what they held.
  void update(const DesignRecord& design, double normalising_ohm);
  // All four as smithcalc-design-NNNN.s1p, .s2p, .cir and .svg in
  // `directory`, NNNN the first number none of them has yet.
  struct Saved {
    std::string names;     // "smithcalc-design-0001.s1p, .s2p, .cir, .svg", or empty
    std::string problems;  // what was left out or not written, and why
  };
  Saved save_numbered(const DesignRecord& design, double normalising_ohm,
                      const std::string& directory = ".");

  // Whoever else is told of a notice or a failure (the window's title);
  // standard error always is.
  void on_notice(Listener listener);

 private:
  enum Kind : std::size_t { design_file, network_file, netlist_file, plot_file, kinds };
  struct Output {
    std::string path;
    OutputWarning warning;
    std::string last_notice;
  };
  // Writes `kind` of the design to `output`; the notice, or empty. The
  // sweep is worked out at the first output that needs it.
  std::string write(Kind kind, const DesignRecord& design, double normalising_ohm,
                    std::optional<DesignSweep>& sweep, Output& output);

  std::array<std::optional<Output>, kinds> outputs_;
  std::optional<DesignRecord> written_;
  double written_ohm_ = 0;
  Listener listener_;
};

}  // namespace host
