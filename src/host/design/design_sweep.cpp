#include "host/design/design_sweep.h"

#include <algorithm>
#include <numeric>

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
  sweep.matched_ohm.reserve(sweep.freq_mhz.size());
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k)
    sweep.matched_ohm.push_back(
        lossy
            ? lossy_design_impedance(design.sections, sweep.freq_mhz[k], sweep.load_ohm[k], *lossy)
            : design_impedance(design.sections, sweep.freq_mhz[k], sweep.load_ohm[k]));
  return sweep;
}

}  // namespace host
