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

#include "host/base/design_record.h"
#include "host/design/design_sweep.h"
#include "host/design/touchstone_writer.h"
#include "host/os/output_file.h"

namespace host {

struct DesignPaths {
  std::string design;   // .s1p
  std::string network;  // .s2p
  std::string netlist;  // .cir
  std::string plot;     // .svg
};

// The impedance the calculator normalises its chart and SWR to, now.
double normalising_impedance();

// Why {Save} saves nothing before the loads are entered.
inline constexpr const char* nothing_saved_yet = "nothing saved: no loads yet";

// The four files of a design as {Save} saves them under one name
// ("smithcalc-design-0001"), as text: the page hands them out as downloads.
struct DesignFiles {
  enum Kind : std::size_t { design, network, netlist, plot, count };
  std::string base;
  // The design, the network, the netlist and the plot; a text is empty when
  // its file has nothing to hold, and the notice says why.
  std::array<OutputText, count> files;

  std::string name(std::size_t file) const;  // "smithcalc-design-0001.s2p"
  std::string names() const;                 // "smithcalc-design-0001.s1p, .s2p, .cir, .svg"
  // What each file left out or could not hold, named, "; " between.
  std::string problems() const;
};
// "smithcalc-design-0001" for 1.
std::string numbered_design_name(int number);
DesignFiles design_files(const DesignRecord& design, double normalising_ohm, std::string base);
// One of them alone.
OutputText design_file_text(DesignFiles::Kind kind, const DesignRecord& design,
                            double normalising_ohm);

// Whether the design, or the impedance it is normalised to, is another than
// at the last call: the outputs follow it at main menus.
class DesignChange {
 public:
  bool changed(const DesignRecord& design, double normalising_ohm);

 private:
  std::optional<DesignRecord> last_;
  double last_ohm_ = 0;
};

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
  using Kind = DesignFiles::Kind;
  struct Output {
    std::string path;
    OutputWarning warning;
    std::string last_notice;
  };
  // Writes `kind` of the design to `output`; the notice, or empty. The
  // sweep is worked out at the first output that needs it.
  std::string write(Kind kind, const DesignRecord& design, double normalising_ohm,
                    std::optional<DesignSweep>& sweep, Output& output);

  std::array<std::optional<Output>, DesignFiles::count> outputs_;
  DesignChange written_;
  Listener listener_;
};

}  // namespace host
