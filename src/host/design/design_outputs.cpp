#include "host/design/design_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/design/design_file.h"
#include "host/design/design_header.h"
#include "host/design/design_sweep.h"
#include "host/design/netlist_file.h"
#include "host/design/network_file.h"
#include "host/design/plot_file.h"
#include "host/os/file_status.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

constexpr const char* endings[] = {".s1p", ".s2p", ".cir", ".svg", ".json"};
constexpr const char* whats[] = {"the design", "the network", "the netlist", "the plot",
                                 "the readout"};
constexpr const char* titles[] = {"smithcalc design", "smithcalc matching network",
                                  "smithcalc matching network netlist", "smithcalc design plot",
                                  "smithcalc readout"};

}  // namespace

DesignOutputs::DesignOutputs(const DesignPaths& paths, ReadoutText readout,
                             AnalysisSettings analysis)
    : readout_(std::move(readout)), analysis_(std::move(analysis)) {
  const std::string* path[] = {&paths.design, &paths.network, &paths.netlist, &paths.plot,
                               &paths.report};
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

// File `kind` of the design made into `sink`: the design and the network
// a row a point, so that a file being written never holds them whole; the
// others are a few kilobytes at most. The sweep is worked out at the first
// file that needs it.
Made make_design_file(TextSink& sink, std::size_t kind, const DesignRecord& design, double ohm,
                      std::optional<DesignSweep>& sweep, const ReadoutText& readout,
                      const AnalysisSettings& analysis) {
  const auto whole = [&sink](OutputText out) {
    sink.text() += out.text;
    return Made{!out.text.empty(), std::move(out.notice)};
  };
  if (kind == DesignFiles::report) return readout ? whole({readout(design, ohm), ""}) : Made{};
  const PartLosses* lossy = analysis.lossy ? &analysis.losses : nullptr;
  std::vector<std::string> description =
      design_description(design, titles[kind], ohm, time_now_text(), lossy);
  if (kind == DesignFiles::netlist) {
    // DELIBERATE: the netlist keeps the ideal parts under --lossy: a coil's
    // loss resistance X / Q changes with the frequency, which no fixed R of
    // a netlist holds. Its top says so.
    if (lossy)
      description[1] = "ideal parts, not the lossy model (" +
                       description[1].substr(std::string_view("lossy model: ").size()) + ")";
    return whole(spice_netlist(design.sections, description));
  }
  if (!sweep) sweep = design_sweep(design, lossy);
  return kind == DesignFiles::design ? design_touchstone(sink, *sweep, description)
         : kind == DesignFiles::network
             ? network_touchstone(sink, *sweep, design.sections, description, lossy)
             : whole(plot_svg(*sweep, description, ohm, analysis.band));
}

OutputText design_text(std::size_t kind, const DesignRecord& design, double ohm,
                       std::optional<DesignSweep>& sweep, const ReadoutText& readout,
                       const AnalysisSettings& analysis) {
  TextSink sink;
  Made made = make_design_file(sink, kind, design, ohm, sweep, readout, analysis);
  return held_text(sink, std::move(made));
}

// File `kind` of the design written whole to `path` as it is made: true
// when it was, false when it had nothing to hold (`path` is left as it
// was); the notice in `notice`.
Result<bool> write_design_file(const std::string& path, std::size_t kind,
                               const DesignRecord& design, double ohm,
                               std::optional<DesignSweep>& sweep, const ReadoutText& readout,
                               const AnalysisSettings& analysis, std::string& notice) {
  return write_whole_file(path, [&](TextSink& sink) {
    Made made = make_design_file(sink, kind, design, ohm, sweep, readout, analysis);
    notice = std::move(made.notice);
    return made.any;
  });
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
  for (std::size_t k = 1; k < (with_readout ? count : report); ++k)
    list += std::string(", ") + endings[k];
  return list;
}

std::string DesignFiles::problems() const {
  std::string told;
  for (std::size_t k = 0; k < count; ++k)
    if (!files[k].notice.empty())
      told += (told.empty() ? "" : "; ") + name(k) + ": " + files[k].notice;
  return told;
}

DesignFiles design_files(const DesignRecord& design, double ohm, std::string base,
                         const ReadoutText& readout, const AnalysisSettings& analysis) {
  DesignFiles out{std::move(base), static_cast<bool>(readout), {}};
  std::optional<DesignSweep> sweep;
  for (std::size_t k = 0; k < DesignFiles::count; ++k)
    out.files[k] = design_text(k, design, ohm, sweep, readout, analysis);
  return out;
}

OutputText design_file_text(DesignFiles::Kind kind, const DesignRecord& design, double ohm,
                            const ReadoutText& readout, const AnalysisSettings& analysis) {
  std::optional<DesignSweep> sweep;
  return design_text(kind, design, ohm, sweep, readout, analysis);
}

DesignOutputs::Outcome DesignOutputs::outcome() const {
  Outcome outcome;
  for (const auto& output : outputs_)
    if (output && output->tried) {
      ++outcome.tried;
      outcome.failed += output->warning.told();
    }
  return outcome;
}

bool DesignChange::changed(const DesignRecord& design, double ohm) {
  if (last_ && last_->same_design(design) && last_ohm_ == ohm) return false;
  last_ = design;
  last_ohm_ = ohm;
  return true;
}

std::string DesignOutputs::write(Kind kind, const DesignRecord& design, double ohm,
                                 std::optional<DesignSweep>& sweep, Output& output) {
  if (output.path == "-") {
    // Standard output takes each readout after the last.
    const OutputText out = design_text(kind, design, ohm, sweep, readout_, analysis_);
    if (out.text.empty()) return out.notice;
    output.tried = true;
    int error = 0;
    if (!write_all(standard_output_fd(), out.text, error))
      output.warning.failed(std::strerror(error));
    return out.notice;
  }
  std::string notice;
  const auto written =
      write_design_file(output.path, kind, design, ohm, sweep, readout_, analysis_, notice);
  output.tried = output.tried || !written || *written;
  if (!written) output.warning.failed(written.error());
  return notice;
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

namespace {

// Claims the set `base` in `directory` for this save alone: each of its
// files created new, never over one that is there, so that no two runs
// share a number and none replaces another's file. True when all are
// claimed; false when one is taken (the files claimed go again);
// otherwise why none can be made.
Result<bool> claim_set(const std::string& directory, const std::string& base) {
  for (std::size_t k = 0; k < DesignFiles::count; ++k) {
    const std::string path = directory + "/" + base + endings[k];
    auto made = claim_new_file(path);
    if (made && *made) continue;
    for (std::size_t claimed = 0; claimed < k; ++claimed)
      remove_file(directory + "/" + base + endings[claimed]);
    return made;
  }
  return true;
}

}  // namespace

DesignOutputs::Saved DesignOutputs::save_numbered(const DesignRecord& design, double ohm,
                                                  const std::string& directory) {
  if (design.loads.empty()) return {"", nothing_saved_yet};
  std::string base;
  for (int n = 1; n < 10000 && base.empty(); ++n) {
    const std::string name = numbered_design_name(n);
    const auto claimed = claim_set(directory, name);
    // A folder that cannot be written is told once, for the whole set.
    if (!claimed) return {"", "nothing saved in " + directory + ": " + claimed.error()};
    if (*claimed) base = name;
  }
  if (base.empty()) return {"", "nothing saved: smithcalc-design-0001 to -9999 are all taken"};
  DesignFiles saved{base, static_cast<bool>(readout_), {}};
  std::optional<DesignSweep> sweep;
  for (std::size_t k = 0; k < DesignFiles::count; ++k) {
    std::string& notice = saved.files[k].notice;
    const std::string path = directory + "/" + saved.name(k);
    const auto written =
        write_design_file(path, k, design, ohm, sweep, readout_, analysis_, notice);
    if (!written) {
      OutputWarning warning(std::string(whats[k]) + " " + saved.name(k));
      warning.on_warning([&notice](const std::string& w) { notice = w; });
      warning.failed(written.error());
    }
    // A file with nothing to hold is not left empty; the rest of the set
    // keeps the number.
    if (!written || !*written) remove_file(path);
  }
  return {saved.names(), saved.problems()};
}

}  // namespace host
