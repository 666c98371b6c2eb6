/*
 * Hands a design to the match finder and turns the result into calculator input and words. The
 * finder gets the swept loads, the typed loads and the sections already kept. A proposal comes
 * back as menu keys and typed answers, and a tuning step as undos, key presses and the section
 * they lead to. Both must follow the same order of answers, since an undo takes back the last one.
 */
#include "host/design/design_match.h"

#include <cmath>

#include "host/design/design_sweep.h"
#include "host/keys/key_table.h"
#include "host/network/reflection.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;

// Each answer ends with a newline, which tuning sends as character 13.
std::string typed(float value) { return shortest_text(value) + "\n"; }

// The section menu's key and the answers to its questions.
std::string section_keys(const SectionNote& s) {
  // The length comes last of the three, so tuning can replace it without retyping the other two.
  const std::string line = typed(s.line_z0_ohm) + typed(s.line_vf) + typed(s.line_len_cm);
  switch (s.kind) {
    case SectionKind::series_c: return "A" + typed(s.c_pf);
    case SectionKind::series_l: return "B" + typed(s.l_uh);
    case SectionKind::series_tuned_series: return "C" + typed(s.c_pf) + typed(s.l_uh);
    case SectionKind::series_tuned_parallel: return "D" + typed(s.c_pf) + typed(s.l_uh);
    case SectionKind::series_line: return "E" + line;
    case SectionKind::shunt_c: return "F" + typed(s.c_pf);
    case SectionKind::shunt_l: return "G" + typed(s.l_uh);
    case SectionKind::shunt_tuned_series: return "H" + typed(s.c_pf) + typed(s.l_uh);
    case SectionKind::shunt_tuned_parallel: return "I" + typed(s.c_pf) + typed(s.l_uh);
    case SectionKind::shunt_stub: return "J" + line + (s.shorted_stub ? "S\n" : "O\n");
    case SectionKind::transformer: {
      // Step down types the ratio whose reciprocal the calculator stores.
      const float ratio = s.transform_ratio;
      // A ratio of 0 or less has no usable reciprocal and is typed as it stands. A stored 4 gives
      // KU and 4, a stored 0.25 gives KD and 4.
      if (ratio >= 1 || ratio <= 0) return "KU\n" + typed(ratio);
      return "KD\n" + typed(static_cast<float>(1 / double(ratio)));
    }
    case SectionKind::series_r: return "L" + typed(s.r_ohm);
    case SectionKind::shunt_r: return "M" + typed(s.r_ohm);
  }
  return "N";
}

std::string mhz(double f) { return shortest_text(static_cast<float>(f)) + " MHz"; }

}  // namespace

// Of the sweep only the frequencies and load_ohm are used, the impedances before any section,
// because the kept sections are passed on separately. That is why no losses are needed here.
MatchDesign match_design(const DesignRecord& design, double normalising_ohm) {
  MatchDesign d;
  const DesignSweep sweep = design_sweep(design);
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k) {
    // A point the file gives no finite impedance at is left out.
    if (!finite(sweep.load_ohm[k])) continue;
    d.freq_mhz.push_back(sweep.freq_mhz[k]);
    d.load_ohm.push_back(sweep.load_ohm[k]);
  }
  d.kept = design.sections;
  for (const platform::LoadPoint& p : design.loads) {
    d.table_mhz.push_back(p.freq_mhz);
    d.table_load_ohm.emplace_back(p.r_ohm, p.x_ohm);
  }
  d.reference_ohm = normalising_ohm;
  return d;
}

Matches design_matches(const DesignRecord& design, double normalising_ohm,
                       const FinderSettings& settings) {
  return find_matches(match_design(design, normalising_ohm), settings);
}

// A single series capacitor of 100 pF gives DA100, a newline, then AE; a proposal without sections
// gives just E.
std::string proposal_keys(const Proposal& proposal) {
  std::string keys;
  for (const SectionNote& s : proposal.sections) keys += "D" + section_keys(s) + "A";
  return keys + "E";
}

std::optional<Tuning> tuning(const SectionNote& section, double percent) {
  Tuning t{1, {}, section};
  // Points into t.section, the copy that is returned, so scaling through it also updates the
  // section the caller gets.
  float* value = nullptr;
  std::string after;  // the answers typed after the value
  switch (section.kind) {
    case SectionKind::series_c:
    case SectionKind::shunt_c: value = &t.section.c_pf; break;
    case SectionKind::series_l:
    case SectionKind::shunt_l:
    case SectionKind::series_tuned_series:
    case SectionKind::series_tuned_parallel:
    case SectionKind::shunt_tuned_series:
    case SectionKind::shunt_tuned_parallel: value = &t.section.l_uh; break;
    case SectionKind::series_line: value = &t.section.line_len_cm; break;
    case SectionKind::shunt_stub:
      // The stub's last answer is its kind: undone too, and typed again.
      value = &t.section.line_len_cm;
      after = section.shorted_stub ? "S\n" : "O\n";
      t.undos = 2;
      break;
    case SectionKind::series_r:
    case SectionKind::shunt_r: value = &t.section.r_ohm; break;
    case SectionKind::transformer: {
      // The ratio as typed: its reciprocal for step down.
      const float ratio = section.transform_ratio;
      const bool down = ratio > 0 && ratio < 1;
      // The percentage applies to the ratio as typed: a stored 0.25 at 10 percent is typed as 4.4
      // instead of 4, and stored as about 0.227.
      const auto typed_ratio =
          static_cast<float>((down ? 1 / double(ratio) : double(ratio)) * (1 + percent / 100));
      t.section.transform_ratio = down ? static_cast<float>(1 / double(typed_ratio)) : typed_ratio;
      for (const char c : typed(typed_ratio)) t.keys.push_back(key_codes::chr(c == '\n' ? 13 : c));
      return t;
    }
  }
  // A kind without a case leaves the pointer null, and an infinite or NaN value makes no usable
  // answer.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  *value = static_cast<float>(double(*value) * (1 + percent / 100));
  for (const char c : typed(*value) + after) t.keys.push_back(key_codes::chr(c == '\n' ? 13 : c));
  return t;
}

std::string proposal_title(const Proposal& p, const Matches& m) {
  std::string title;
  switch (p.topology) {
    case Topology::l_shunt_first: title = "L network, shunt part at the load"; break;
    case Topology::l_series_first: title = "L network, series part at the load"; break;
    case Topology::stub: title = "stub match"; break;
    case Topology::transformer: title = "transformer"; break;
    case Topology::pi: title = "pi network"; break;
    case Topology::tee: title = "T network"; break;
  }
  // A band whose edges coincide has no span to name, so it reads as one frequency even when
  // across_band is set.
  if (!p.across_band || m.band.low_mhz == m.band.high_mhz)
    return title + ", exact at " + mhz(m.centre_mhz);
  return title + ", across " + shortest_text(static_cast<float>(m.band.low_mhz)) + " to " +
         mhz(m.band.high_mhz);
}

}  // namespace host
