#include "host/design/design_outputs.h"

#include <sys/stat.h>

#include <cstdio>

#include "host/design/design_file.h"
#include "host/design/design_header.h"
#include "host/design/design_sweep.h"
#include "host/design/netlist_file.h"
#include "host/design/network_file.h"
#include "host/design/plot_file.h"
#include "host/os/whole_file.h"
#include "state/program_state.h"

namespace host {
namespace {

constexpr const char* endings[] = {".s1p", ".s2p", ".cir", ".svg"};
constexpr const char* whats[] = {"the design", "the network", "the netlist", "the plot"};
constexpr const char* titles[] = {"smithcalc design", "smithcalc matching network",
                                  "smithcalc matching network netlist", "smithcalc design plot"};

bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

double normalising_impedance() { return smith::state.chart_z0; }

DesignOutputs::DesignOutputs(const DesignPaths& paths) {
  const std::string* path[] = {&paths.design, &paths.network, &paths.netlist, &paths.plot};
  for (std::size_t k = 0; k < DesignFiles::count; ++k)
    if (!path[k]->empty())
      outputs_[k].emplace(
          Output{*path[k], OutputWarning(std::string(whats[k]) + " " + *path[k]), {}});
}

bool DesignOutputs::active() const {
  for (const auto& output : outputs_)
    if (output) return true;
  return false;
}

void DesignOutputs::on_notice(Listener listener) {
  listener_ = std::move(listener);
  for (auto& output : outputs_)
    if (output) output->warning.on_warning(listener_);
}

namespace {

// File `kind` of the design as text; the sweep is worked out at the first
// file that needs it.
OutputText design_text(std::size_t kind, const DesignRecord& design, double ohm,
                       std::optional<DesignSweep>& sweep) {
  const std::vector<std::string> description =
      design_description(design, titles[kind], ohm, time_now_text());
  if (kind == DesignFiles::netlist) return spice_netlist(design.sections, description);
  if (!sweep) sweep = design_sweep(design);
  return kind == DesignFiles::design    ? design_touchstone(*sweep, description)
         : kind == DesignFiles::network ? network_touchstone(*sweep, design.sections, description)
                                        : plot_svg(*sweep, description, ohm);
}

}  // namespace

std::string numbered_design_name(int number) {
  char name[40];
  std::snprintf(name, sizeof name, "smithcalc-design-%04d", number);
  return name;
}

std::string DesignFiles::name(std::size_t file) const { return base + endings[file]; }

std::string DesignFiles::names() const {
  std::string list = name(0);
  for (std::size_t k = 1; k < count; ++k) list += std::string(", ") + endings[k];
  return list;
}

std::string DesignFiles::problems() const {
  std::string told;
  for (std::size_t k = 0; k < count; ++k)
    if (!files[k].notice.empty())
      told += (told.empty() ? "" : "; ") + name(k) + ": " + files[k].notice;
  return told;
}

DesignFiles design_files(const DesignRecord& design, double ohm, std::string base) {
  DesignFiles out{std::move(base), {}};
  std::optional<DesignSweep> sweep;
  for (std::size_t k = 0; k < DesignFiles::count; ++k)
    out.files[k] = design_text(k, design, ohm, sweep);
  return out;
}

OutputText design_file_text(DesignFiles::Kind kind, const DesignRecord& design, double ohm) {
  std::optional<DesignSweep> sweep;
  return design_text(kind, design, ohm, sweep);
}

bool DesignChange::changed(const DesignRecord& design, double ohm) {
  if (last_ && last_->same_design(design) && last_ohm_ == ohm) return false;
  last_ = design;
  last_ohm_ = ohm;
  return true;
}

std::string DesignOutputs::write(Kind kind, const DesignRecord& design, double ohm,
                                 std::optional<DesignSweep>& sweep, Output& output) {
  const OutputText out = design_text(kind, design, ohm, sweep);
  if (!out.text.empty()) {
    if (const auto written = write_whole_file(output.path, out.text); !written)
      output.warning.failed(written.error());
  }
  return out.notice;
}

void DesignOutputs::update(const DesignRecord& design, double ohm) {
  if (!active() || design.loads.empty()) return;
  if (!written_.changed(design, ohm)) return;
  std::optional<DesignSweep> sweep;
  for (std::size_t k = 0; k < DesignFiles::count; ++k) {
    if (!outputs_[k]) continue;
    Output& output = *outputs_[k];
    std::string notice = write(static_cast<Kind>(k), design, ohm, sweep, output);
    if (!notice.empty()) notice = output.path + ": " + notice;
    if (notice != output.last_notice && !notice.empty()) {
      std::fprintf(stderr, "smithcalc: %s\n", notice.c_str());
      if (listener_) listener_(notice);
    }
    output.last_notice = std::move(notice);
  }
}

DesignOutputs::Saved DesignOutputs::save_numbered(const DesignRecord& design, double ohm,
                                                  const std::string& directory) {
  if (design.loads.empty()) return {"", nothing_saved_yet};
  std::string base;
  for (int n = 1; n < 10000 && base.empty(); ++n) {
    const std::string name = numbered_design_name(n);
    bool taken = false;
    for (const char* ending : endings) taken = taken || exists(directory + "/" + name + ending);
    if (!taken) base = name;
  }
  if (base.empty()) return {"", "nothing saved: smithcalc-design-0001 to -9999 are all taken"};
  DesignFiles saved = design_files(design, ohm, base);
  for (std::size_t k = 0; k < DesignFiles::count; ++k) {
    OutputText& file = saved.files[k];
    if (file.text.empty()) continue;
    OutputWarning warning(std::string(whats[k]) + " " + saved.name(k));
    warning.on_warning([&file](const std::string& w) { file.notice = w; });
    if (const auto written = write_whole_file(directory + "/" + saved.name(k), file.text); !written)
      warning.failed(written.error());
  }
  return {saved.names(), saved.problems()};
}

}  // namespace host
