/*
 * Turns the match finder's proposals into one line of JSON and writes it to a file or to standard
 * output. An update first checks for a destination, loads and a changed design, then runs the
 * finder and passes its result to the JSON builder. Part values and frequencies are converted to
 * SI units on the way, and write failures go to the warning object.
 */
#include "host/design/suggestions_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/design/design_match.h"
#include "host/os/whole_file.h"
#include "host/text/json_text.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

// Numbers as JSON has them: the shortest text, null where not finite.
std::string number(double value) { return std::isfinite(value) ? shortest_text(value) : "null"; }
std::string number_of(double value) { return number(value); }
// Separate from the double version so that a float keeps its own shortest digits: widened first,
// 0.1f would come out as 0.10000000149011612.
std::string number(float value) { return std::isfinite(value) ? shortest_text(value) : "null"; }

// The part as the parts list names it, its value in SI units.
std::string part_json(const SectionNote& s) {
  // Leaves the object without its closing brace so that a line can add its impedance and velocity
  // factor; the final return closes it for every kind.
  const auto si = [](const char* kind, double value, const char* unit) {
    return std::string("{\"kind\": ") + json_string(kind) + ", \"value\": " + number(value) +
           ", \"unit\": " + json_string(unit);
  };
  // Shared by lines and stubs, which differ only in the kind given: 250 cm becomes 2.5 m.
  const auto line = [&](const char* kind) {
    return si(kind, double(s.line_len_cm) / 100, "m") + ", \"z0_ohm\": " + number(s.line_z0_ohm) +
           ", \"velocity_factor\": " + number(s.line_vf);
  };
  std::string text;
  switch (s.kind) {
    case SectionKind::series_c: text = si("series C", double(s.c_pf) * 1e-12, "F"); break;
    case SectionKind::shunt_c: text = si("shunt C", double(s.c_pf) * 1e-12, "F"); break;
    case SectionKind::series_l: text = si("series L", double(s.l_uh) * 1e-6, "H"); break;
    case SectionKind::shunt_l: text = si("shunt L", double(s.l_uh) * 1e-6, "H"); break;
    case SectionKind::series_line: text = line("line"); break;
    case SectionKind::shunt_stub: text = line(s.shorted_stub ? "shorted stub" : "open stub"); break;
    case SectionKind::transformer:
      text = si("transformer", double(s.transform_ratio), "ratio");
      break;
    case SectionKind::series_r: text = si("series R", double(s.r_ohm), "ohm"); break;
    case SectionKind::shunt_r: text = si("shunt R", double(s.r_ohm), "ohm"); break;
    // A kind without a case above is written as a tuned circuit with value 0, so a new SectionKind
    // needs its own case to show its value.
    default: text = si("tuned circuit", 0, ""); break;
  }
  return text + "}";
}

// A frequency the calculator holds (a float of MHz) as the decimal it was
// typed as, in Hz: 7.1 MHz is 7100000, not 7099999.9046.
std::string hz(double mhz);

// A JSON list of `values`, each written by `write`.
std::string list(const std::vector<double>& values, std::string (*write)(double)) {
  std::string text = "[";
  for (std::size_t k = 0; k < values.size(); ++k) text += (k ? ", " : "") + write(values[k]);
  return text + "]";
}

// A value that survives the trip through float is taken as one the calculator held: its shortest
// float text, "7.1", is read back as a double and scaled to 7100000. A double that no float equals
// is scaled directly. NaN fails the comparison and ends as null.
std::string hz(double mhz) {
  const auto single = static_cast<float>(mhz);
  if (double(single) == mhz)
    return number(std::strtod(shortest_text(single).c_str(), nullptr) * 1e6);
  return number(mhz * 1e6);
}

}  // namespace

// The cable's name appears only where the losses hold a cable, while its impedance and velocity
// factor are always given, from settings.cable().
std::string suggestions_json(const Matches& m, const FinderSettings& settings) {
  std::string j = "{\"band\": {\"low_hz\": " + hz(m.band.low_mhz) +
                  ", \"high_hz\": " + hz(m.band.high_mhz) + ", \"centre_hz\": " + hz(m.centre_mhz) +
                  ", \"points\": " + std::to_string(m.band_mhz.size()) +
                  ", \"frequencies_hz\": " + list(m.band_mhz, hz) +
                  "}, \"series\": " + json_string(part_series_name(settings.series)) +
                  ", \"tolerance_pct\": " + number(settings.tolerance_pct) +
                  ", \"power_w\": " + number(settings.analysis.power_w) +
                  ", \"coil_q\": " + number(settings.analysis.losses.coil_q) +
                  ", \"cap_q\": " + number(settings.analysis.losses.cap_q) + ", \"cable\": {" +
                  (settings.analysis.losses.cable
                       ? "\"name\": " + json_string(settings.analysis.losses.cable->name) + ", "
                       : std::string()) +
                  "\"z0_ohm\": " + number(settings.cable().z0_ohm) +
                  ", \"velocity_factor\": " + number(settings.cable().velocity_factor) + "}";
  // The key is absent when there is no problem; "proposals" follows either way, as an empty list
  // if there are none.
  if (!m.problem.empty()) j += ", \"problem\": " + json_string(m.problem);
  j += ", \"proposals\": [";
  for (std::size_t k = 0; k < m.proposals.size(); ++k) {
    const Proposal& p = m.proposals[k];
    if (k) j += ", ";
    j += "{\"rank\": " + std::to_string(k + 1) +
         ", \"title\": " + json_string(proposal_title(p, m)) +
         ", \"across_band\": " + (p.across_band ? "true" : "false") + ", \"parts\": [";
    for (std::size_t n = 0; n < p.sections.size(); ++n)
      j += (n ? ", " : "") + part_json(p.sections[n]);
    j += "], \"worst_swr\": " + number(p.worst_swr) + ", \"worst_at_hz\": " + hz(p.worst_at_mhz) +
         ", \"centre_swr\": " + number(p.centre_swr) +
         ", \"table_swr\": " + list(p.table_swr, number_of) +
         ", \"band_swr\": " + list(p.band_swr, number_of) +
         ", \"swr_2_bandwidth_hz\": " + hz(p.swr_2_high_mhz - p.swr_2_low_mhz) +
         ", \"swr_2_low_hz\": " + hz(p.swr_2_low_mhz) +
         ", \"swr_2_high_hz\": " + hz(p.swr_2_high_mhz) +
         ", \"swr_2_reaches_sweep_end\": " + (p.swr_2_reaches_edge ? "true" : "false") +
         ", \"tolerance_worst_swr\": " + number(p.tolerance_worst_swr) +
         ", \"loss_db\": " + number(p.loss_db) + ", \"loss_w\": " + number(p.loss_w) +
         ", \"peak_volts\": " + number(p.peak_volts) + ", \"rms_amps\": " + number(p.rms_amps) +
         ", \"keys\": " + json_string(proposal_keys(p)) + "}";
  }
  return j + "]}\n";
}

// warning_ reads the member path_, since the parameter has been moved from by then; path_ must
// stay declared before warning_ in the class.
SuggestionsOutput::SuggestionsOutput(std::string path, FinderSettings settings)
    : path_(std::move(path)),
      settings_(std::move(settings)),
      warning_("the suggestions " + (path_ == "-" ? std::string("on standard output") : path_)) {}

void SuggestionsOutput::update(const DesignRecord& design, double ohm) {
  // The tests run from left to right, so the design is compared with the last one only when there
  // is a destination and at least one load.
  if (!active() || design.loads.empty() || !written_.changed(design, ohm)) return;
  const std::string text = suggestions_json(design_matches(design, ohm, settings_), settings_);
  if (path_ == "-") {
    int error = 0;
    if (!write_all(standard_output_fd(), text, error)) warning_.failed(std::strerror(error));
    return;
  }
  if (const auto written = write_whole_file(path_, text); !written)
    warning_.failed(written.error());
}

}  // namespace host
