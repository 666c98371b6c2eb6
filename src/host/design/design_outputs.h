// The files a design is written to: the design itself (--save, a
// Touchstone one-port), the network alone (--network, a two-port), its
// netlist (--netlist), its plot (--plot) and its readout (--report, JSON,
// made by the host's readout; "-" for standard output). Each is kept current at the
// main menu, written when the design (or the impedance it is normalised
// to) changed since it was last written and only then, whole or not at
// all, through write_whole_file. {Save} and Ctrl+S write all five under
// fresh names beside the pictures.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "host/base/design_record.h"
#include "host/design/design_sweep.h"
#include "host/design/touchstone_writer.h"
#include "host/network/analysis_settings.h"
#include "host/os/output_file.h"

namespace host {

struct DesignPaths {
  std::string design;    // .s1p
  std::string network;   // .s2p
  std::string netlist;   // .cir
  std::string plot;      // .svg
  std::string report{};  // .json, "-" for standard output
};

// The readout of a design as text: the readout room's, handed down by the
// hosts (this room comes before it); empty before there are loads.
using ReadoutText = std::function<std::string(const DesignRecord& design, double normalising_ohm)>;

// Why {Save} saves nothing before the loads are entered.
inline constexpr const char* nothing_saved_yet = "nothing saved: no loads yet";

// The five files of a design as {Save} saves them under one name
// ("smithcalc-design-0001"), as text: the page hands them out as downloads.
struct DesignFiles {
  enum Kind : std::size_t { design, network, netlist, plot, report, count };
  std::string base;
  bool with_readout = false;  // the host made the readout: the set holds it
  // The design, the network, the netlist, the plot and the readout; a text is empty when
  // its file has nothing to hold, and the notice says why.
  std::array<OutputText, count> files;

  std::string name(std::size_t file) const;  // "smithcalc-design-0001.s2p"
  std::string names() const;                 // "smithcalc-design-0001.s1p, .s2p, .cir, .svg, .json"
  // What each file left out or could not hold, named, "; " between.
  std::string problems() const;
};
// "smithcalc-design-0001" for 1.
std::string numbered_design_name(int number);
// The plot spans the band of `analysis`. With its `lossy` (--lossy), the
// design, the network and the plot follow the lossy model and say so at
// their top; the netlist says it holds the ideal parts, whose loss
// resistances would change with the frequency.
DesignFiles design_files(const DesignRecord& design, double normalising_ohm, std::string base,
                         const ReadoutText& readout = {}, const AnalysisSettings& analysis = {});
// One of them alone.
OutputText design_file_text(DesignFiles::Kind kind, const DesignRecord& design,
                            double normalising_ohm, const ReadoutText& readout = {},
                            const AnalysisSettings& analysis = {});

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
  explicit DesignOutputs(const DesignPaths& paths, ReadoutText readout = {},
                         AnalysisSettings analysis = {});
  bool active() const;

  // At a main menu. Nothing is written before there are loads: the files
  // keep what they held.
  void update(const DesignRecord& design, double normalising_ohm);
  // All five as smithcalc-design-NNNN.s1p, .s2p, .cir, .svg and .json in
  // `directory`, NNNN the first number none of them has yet, claimed for
  // the whole set at once: another run saving there takes the next.
  struct Saved {
    std::string names;     // "smithcalc-design-0001.s1p, .s2p, .cir, .svg, .json", or empty
    std::string problems;  // what was left out or not written, and why
  };
  Saved save_numbered(const DesignRecord& design, double normalising_ohm,
                      const std::string& directory = ".");

  // Whoever else is told of a notice or a failure (the window's title);
  // standard error always is.
  void on_notice(Listener listener);

  // The files a write was tried for, and those of them that failed.
  struct Outcome {
    int tried = 0;
    int failed = 0;
  };
  Outcome outcome() const;

 private:
  using Kind = DesignFiles::Kind;
  struct Output {
    std::string path;
    OutputWarning warning;
    std::string last_notice;
    bool tried = false;
  };
  // Writes `kind` of the design to `output`; the notice, or empty. The
  // sweep is worked out at the first output that needs it.
  std::string write(Kind kind, const DesignRecord& design, double normalising_ohm,
                    std::optional<DesignSweep>& sweep, Output& output);

  std::array<std::optional<Output>, DesignFiles::count> outputs_;
  ReadoutText readout_;
  AnalysisSettings analysis_;
  DesignChange written_;
  Listener listener_;
};

}  // namespace host
