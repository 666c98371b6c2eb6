/*
 * Writes a design as up to four files, in two ways that share write(). update() keeps the files
 * named at construction current and does nothing while design and impedance are those it last
 * wrote. save_numbered() finds one free number and writes all four kinds under it through outputs
 * of its own, so what update() remembers is untouched.
 */
#include "host/files/design_outputs.h"

#include <sys/stat.h>

#include <cstdio>

#include "host/files/design_file.h"
#include "host/files/design_header.h"
#include "host/files/design_sweep.h"
#include "host/files/netlist_file.h"
#include "host/files/network_file.h"
#include "host/files/plot_file.h"
#include "host/files/whole_file.h"
#include "state/program_state.h"

namespace host {
namespace {

// These three arrays, and the path list in the constructor, are indexed by Kind: their order must
// be that of the enum.
constexpr const char* endings[] = {".s1p", ".s2p", ".cir", ".svg"};
constexpr const char* whats[] = {"the design", "the network", "the netlist", "the plot"};
constexpr const char* titles[] = {"smithcalc design", "smithcalc matching network",
                                  "smithcalc matching network netlist", "smithcalc design plot"};

// lstat looks at the link itself, so a symbolic link that leads nowhere also counts as a taken
// name.
bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

double normalising_impedance() { return smith::state.chart_z0; }

DesignOutputs::DesignOutputs(const DesignPaths& paths) {
  const std::string* path[] = {&paths.design, &paths.network, &paths.netlist, &paths.plot};
  for (std::size_t k = 0; k < kinds; ++k)
    if (!path[k]->empty())
      outputs_[k].emplace(
          Output{*path[k], OutputWarning(std::string(whats[k]) + " " + *path[k]), {}});
}

bool DesignOutputs::active() const {
  for (const auto& output : outputs_)
    if (output) return true;
  return false;
}

// The listener goes to two places: the warnings pass failed writes on to it, and listener_ serves
// the notices that update() tells.
void DesignOutputs::on_notice(Listener listener) {
  listener_ = std::move(listener);
  for (auto& output : outputs_)
    if (output) output->warning.on_warning(listener_);
}

std::string DesignOutputs::write(Kind kind, const DesignRecord& design, double ohm,
                                 std::optional<DesignSweep>& sweep, Output& output) {
  const std::vector<std::string> description =
      design_description(design, titles[kind], ohm, time_now_text());
  OutputText out;
  // The netlist needs only the sections and leaves `sweep` unset, so a run that asks for nothing
  // else never works a sweep out.
  if (kind == netlist_file) {
    out = spice_netlist(design.sections, description);
  } else {
    if (!sweep) sweep = design_sweep(design);
    out = kind == design_file    ? design_touchstone(*sweep, description)
          : kind == network_file ? network_touchstone(*sweep, design.sections, description)
                                 : plot_svg(*sweep, description, ohm);
  }
  // With no text the file is not touched and keeps what it held; the notice still goes back to the
  // caller.
  if (!out.text.empty()) {
    if (const auto written = write_whole_file(output.path, out.text); !written)
      output.warning.failed(written.error());
  }
  return out.notice;
}

void DesignOutputs::update(const DesignRecord& design, double ohm) {
  if (!active() || design.loads.empty()) return;
  if (written_ && written_->same_design(design) && written_ohm_ == ohm) return;
  // Remembered before the writing, so a write that fails is not tried again at each menu, only
  // after the design or the impedance changes.
  written_ = design;
  written_ohm_ = ohm;
  std::optional<DesignSweep> sweep;
  for (std::size_t k = 0; k < kinds; ++k) {
    if (!outputs_[k]) continue;
    Output& output = *outputs_[k];
    std::string notice = write(static_cast<Kind>(k), design, ohm, sweep, output);
    if (!notice.empty()) notice = output.path + ": " + notice;
    // A notice is told once while it stays the same. An empty one is remembered too, so a fault
    // that goes away and comes back is told again.
    if (notice != output.last_notice && !notice.empty()) {
      std::fprintf(stderr, "smithcalc: %s\n", notice.c_str());
      if (listener_) listener_(notice);
    }
    output.last_notice = std::move(notice);
  }
}

DesignOutputs::Saved DesignOutputs::save_numbered(const DesignRecord& design, double ohm,
                                                  const std::string& directory) {
  if (design.loads.empty()) return {"", "nothing saved: no loads yet"};
  std::string base;
  for (int n = 1; n < 10000 && base.empty(); ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "smithcalc-design-%04d", n);
    // One existing ending is enough to pass a number over: with only smithcalc-design-0001.svg
    // there, all four files become 0002.
    bool taken = false;
    for (const char* ending : endings) taken = taken || exists(directory + "/" + name + ending);
    if (!taken) base = name;
  }
  if (base.empty()) return {"", "nothing saved: smithcalc-design-0001 to -9999 are all taken"};
  // All four endings are named even if a file is then not written; `problems` says which and why.
  Saved saved{base + ".s1p, .s2p, .cir, .svg", ""};
  std::optional<DesignSweep> sweep;
  for (std::size_t k = 0; k < kinds; ++k) {
    const std::string name = base + endings[k];
    Output output{directory + "/" + name, OutputWarning(std::string(whats[k]) + " " + name), {}};
    std::string failure;
    output.warning.on_warning([&failure](const std::string& w) { failure = w; });
    std::string notice = write(static_cast<Kind>(k), design, ohm, sweep, output);
    // A failed write takes the place of the notice: what was left out of a file matters little
    // when the file was not written.
    if (!failure.empty()) notice = failure;
    if (notice.empty()) continue;
    saved.problems += (saved.problems.empty() ? "" : "; ") + name + ": " + notice;
  }
  return saved;
}

}  // namespace host
