/*
 * Works out a design's impedance over frequency, before and after its sections. The points come
 * from the measured source if there is one, otherwise from the typed loads sorted by frequency,
 * and pass through ideal or lossy parts. The typed loads are also carried through in their own
 * order, so the table results match design.loads by index.
 */
#include "host/design/design_sweep.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "host/measurement/measurement.h"
#include "host/network/section_model.h"

namespace host {

DesignSweep design_sweep(const DesignRecord& design, const PartLosses* lossy) {
  DesignSweep sweep;
  for (const platform::LoadPoint& load : design.loads) sweep.table_mhz.push_back(load.freq_mhz);
  if (design.source) {
    const LoadSource& source = *design.source;
    sweep.measured = true;
    sweep.load_ohm = load_impedances(source);
    // Frequencies and loads pair by index, so the longer list loses its extra points.
    const std::size_t count = std::min(source.frequency_hz.size(), sweep.load_ohm.size());
    sweep.load_ohm.resize(count);
    sweep.freq_mhz.reserve(count);
    for (std::size_t k = 0; k < count; ++k) sweep.freq_mhz.push_back(source.frequency_hz[k] / 1e6);
  } else {
    std::vector<int> order(design.loads.size());
    std::iota(order.begin(), order.end(), 0);
    // By frequency, points of one frequency in their order: a table's few
    // points sorted by insertion (std::stable_sort is a twentieth of the
    // writers' code in the page).
    for (std::size_t i = 1; i < order.size(); ++i) {
      const int k = order[i];
      std::size_t j = i;
      // The strict comparison keeps equal frequencies in typed order. Loads at 7.2, 7.0 and 7.1
      // MHz give the order 1, 2, 0, and so the point numbers 2, 3, 1.
      for (; j > 0 && design.loads[k].freq_mhz < design.loads[order[j - 1]].freq_mhz; --j)
        order[j] = order[j - 1];
      order[j] = k;
    }
    for (const int k : order) {
      const platform::LoadPoint& load = design.loads[k];
      sweep.freq_mhz.push_back(load.freq_mhz);
      sweep.load_ohm.emplace_back(load.r_ohm, load.x_ohm);
      sweep.point.push_back(k + 1);
    }
  }
  const auto matched = [&](std::span<const platform::SectionNote> sections, double f, Complex z) {
    return lossy ? lossy_design_impedance(sections, f, z, *lossy)
                 : design_impedance(sections, f, z);
  };
  sweep.matched_ohm.reserve(sweep.freq_mhz.size());
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k)
    sweep.matched_ohm.push_back(matched(design.sections, sweep.freq_mhz[k], sweep.load_ohm[k]));
  for (const platform::LoadPoint& load : design.loads)
    sweep.table_matched_ohm.push_back(
        matched(design.sections, load.freq_mhz, Complex(load.r_ohm, load.x_ohm)));

  // Without loss a line has the same SWR at both ends: only a real cable
  // makes the two differ.
  if (!lossy || !lossy->cable) return sweep;
  const auto& sections = design.sections;
  // Searched from the back, so with several lines the one nearest the transmitter is taken.
  const auto line = std::find_if(sections.rbegin(), sections.rend(), [](const auto& s) {
    return s.kind == platform::SectionKind::series_line;
  });
  if (line == sections.rend()) return sweep;
  FeedLineSweep& feed = sweep.feed_line.emplace();
  // Turns the reverse iterator into a forward index: with four sections and the line at index 2,
  // the distance is 3 and the result 2.
  feed.section = static_cast<std::size_t>(sections.rend() - line) - 1;
  feed.z0_ohm = line->line_z0_ohm;
  const std::span<const platform::SectionNote> all(sections);
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k) {
    // The first feed.section sections stop just before the line, and one more includes it.
    // Sections after the line count at neither end.
    feed.antenna_end_ohm.push_back(
        matched(all.first(feed.section), sweep.freq_mhz[k], sweep.load_ohm[k]));
    feed.transmitter_end_ohm.push_back(
        matched(all.first(feed.section + 1), sweep.freq_mhz[k], sweep.load_ohm[k]));
  }
  return sweep;
}

}  // namespace host
