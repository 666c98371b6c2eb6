/*
 * Works out the readout in two passes over the design. The first takes the table's loads in their
 * own order, fills a row for each and finds the table's frequency span. The second runs over the
 * sweep, a measurement's points if there is one or else the sorted table, and hands its SWRs to
 * band_figures. The band's limits have to be settled between the two, since they may come from the
 * first pass and the second counts points against them.
 */
#include "host/readout/readout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "host/measurement/measurement.h"
#include "host/network/reflection.h"
#include "host/network/section_model.h"
#include "host/text/decimal_number.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

constexpr double nan = NAN;

// The sweep the band is read over: a measurement's every point, or the
// table's points by frequency.
struct Sweep {
  std::vector<double> freq_hz;
  std::vector<double> model_mhz;  // what the models are given: the table's own floats
  std::vector<Complex> load_ohm;
};

Sweep sweep_of(const DesignRecord& design) {
  Sweep sweep;
  if (design.source) {
    const LoadSource& source = *design.source;
    sweep.load_ohm = load_impedances(source);
    // Frequencies and impedances share an index from here on, so both are cut to the shorter
    // length.
    const std::size_t count = std::min(source.frequency_hz.size(), sweep.load_ohm.size());
    sweep.load_ohm.resize(count);
    sweep.freq_hz.assign(source.frequency_hz.begin(),
                         source.frequency_hz.begin() + static_cast<std::ptrdiff_t>(count));
    for (const double f : sweep.freq_hz) sweep.model_mhz.push_back(f / 1e6);
    return sweep;
  }
  std::vector<std::size_t> order(design.loads.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // band_figures walks from point to neighbouring point and needs increasing frequency, while the
  // table may be in another order. Equal frequencies keep the table's order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return design.loads[a].freq_mhz < design.loads[b].freq_mhz;
  });
  for (const std::size_t k : order) {
    sweep.freq_hz.push_back(given_hz(design.loads[k].freq_mhz));
    sweep.model_mhz.push_back(design.loads[k].freq_mhz);
    sweep.load_ohm.emplace_back(design.loads[k].r_ohm, design.loads[k].x_ohm);
  }
  return sweep;
}

}  // namespace

// A load of 100 ohm at 50 ohm gives a reflection of 1/3, SWR 2, a return loss of 9.54 dB and a
// mismatch loss of 0.51 dB. A perfect match has reflection 0 and so an infinite return loss.
Figures figures_of(Complex z, double z0) {
  Figures out;
  out.z_ohm = z;
  const auto gamma = reflection_of_impedance(z, z0);
  if (!gamma || !finite(z)) {
    out.swr = out.gamma = out.return_loss_db = out.mismatch_loss_db = nan;
    return out;
  }
  out.gamma = std::abs(*gamma);
  out.swr = swr_of(z, z0);
  out.return_loss_db = -20 * std::log10(out.gamma);
  // At a reflection of 1 the logarithm's argument is 0, and above 1 it is negative, which would
  // give NaN; both cases are set to infinity.
  out.mismatch_loss_db = out.gamma < 1 ? -10 * std::log10(1 - out.gamma * out.gamma) : INFINITY;
  return out;
}

bool section_uses(platform::SectionKind kind, char part) {
  using K = platform::SectionKind;
  const bool tuned = kind == K::series_tuned_series || kind == K::series_tuned_parallel ||
                     kind == K::shunt_tuned_series || kind == K::shunt_tuned_parallel;
  switch (part) {
    case 'C': return tuned || kind == K::series_c || kind == K::shunt_c;
    case 'L': return tuned || kind == K::series_l || kind == K::shunt_l;
    case 'R': return kind == K::series_r || kind == K::shunt_r;
    case 'T': return kind == K::series_line || kind == K::shunt_stub;
    default: return false;
  }
}

// Going through the text drops the float's binary error: 144.3 widens to about 144.300003, which
// would come out 3 Hz high, but its text reads back as 144.3 and gives 144300000.
double given_hz(float freq_mhz) {
  const auto mhz = read_decimal(shortest_text(freq_mhz));
  return std::round((mhz ? *mhz : double(freq_mhz)) * 1e6);
}

std::optional<Readout> make_readout(const DesignRecord& design, double z0,
                                    const AnalysisSettings& settings) {
  // A readout that is returned has at least one point, which readout_table relies on for
  // points.front().
  if (design.loads.empty()) return std::nullopt;
  Readout out;
  out.normalising_ohm = z0;
  out.settings = settings;
  out.sections = design.sections;
  if (design.computed) out.sections.push_back(*design.computed);
  out.reviewing = design.computed.has_value();
  const auto after = [&](double f_mhz, Complex load) {
    return settings.lossy ? lossy_design_impedance(out.sections, f_mhz, load, settings.losses)
                          : design_impedance(out.sections, f_mhz, load);
  };

  double low = INFINITY, high = -INFINITY;
  for (std::size_t k = 0; k < design.loads.size(); ++k) {
    const platform::LoadPoint& load = design.loads[k];
    const double f = load.freq_mhz;
    const Complex z(load.r_ohm, load.x_ohm);
    PointRow row;
    row.point = static_cast<int>(k) + 1;
    row.freq_hz = given_hz(load.freq_mhz);
    row.before = figures_of(z, z0);
    row.after = figures_of(after(f, z), z0);
    row.stress = network_stress(out.sections, f, z, settings.power_w, settings.losses);
    low = std::min(low, row.freq_hz);
    high = std::max(high, row.freq_hz);
    out.points.push_back(std::move(row));
  }
  // Without a given band the limits come from given_hz, as do the table sweep's frequencies, so
  // the lowest and highest points compare equal to them and count as inside.
  out.band_given = settings.band.has_value();
  out.band_low_hz = out.band_given ? settings.band->low_mhz * 1e6 : low;
  out.band_high_hz = out.band_given ? settings.band->high_mhz * 1e6 : high;

  const Sweep sweep = sweep_of(design);
  out.measured = design.source != nullptr;
  std::vector<double> before(sweep.freq_hz.size()), matched(sweep.freq_hz.size());
  for (std::size_t k = 0; k < sweep.freq_hz.size(); ++k) {
    const double f = sweep.freq_hz[k];
    // This count can stay 0 while the band still has figures, because band_figures then takes the
    // point nearest the band's middle.
    if (f >= out.band_low_hz && f <= out.band_high_hz) ++out.band_points;
    before[k] = swr_of(sweep.load_ohm[k], z0);
    matched[k] = swr_of(after(sweep.model_mhz[k], sweep.load_ohm[k]), z0);
  }
  out.before = band_figures(sweep.freq_hz, before, out.band_low_hz, out.band_high_hz);
  out.after = band_figures(sweep.freq_hz, matched, out.band_low_hz, out.band_high_hz);
  return out;
}

}  // namespace host
