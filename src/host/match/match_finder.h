// The match finder: for the design as it stands (the loads after the kept
// sections) and a band, the networks that match it to the normalising
// impedance, exact at the band's centre and best across the band, with
// parts a ham can buy or cut, ranked. Each proposal is a list of sections
// as the calculator stores them, load first, evaluated with the model the
// design's files use (network/section_model), so that typing its keys gives
// the table the proposal promises. Pure: no I/O, in every build.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "host/match/part_series.h"
#include "host/network/analysis_settings.h"
#include "platform/design_notes.h"

namespace host {

using Complex = std::complex<double>;

// The design as the finder sees it.
struct MatchDesign {
  // The sweep, in increasing frequency: a measurement's every frequency, or
  // the table's own; the load at each, before any kept section.
  std::vector<double> freq_mhz;
  std::vector<Complex> load_ohm;
  std::vector<platform::SectionNote> kept;  // load first
  // The table's points, in its order, as the calculator holds them.
  std::vector<double> table_mhz;
  std::vector<Complex> table_load_ohm;
  double reference_ohm = 50;  // what the chart and the SWR are normalised to
};

// The line stubs and series lines are cut from: --cable's, else 50 ohm
// with a velocity factor of 0.66.
struct MatchCable {
  double z0_ohm = 50;
  double velocity_factor = 0.66;
};

struct FinderSettings {
  // The band (none: the span of the table's frequencies), the power and
  // the losses of real parts, shared with the readout.
  AnalysisSettings analysis;
  PartSeries series = PartSeries::e12;
  double tolerance_pct = 5;
  MatchCable cable() const;
};

enum class Topology {
  l_shunt_first,   // shunt part at the load, then series
  l_series_first,  // series part at the load, then shunt
  stub,            // series line, then a shunt stub
  transformer,     // transformer, then one reactance (or none)
  pi,              // shunt, series, shunt
  tee,             // series, shunt, series
};

struct Proposal {
  Topology topology = Topology::l_shunt_first;
  bool across_band = false;  // values chosen for the band, else exact at the centre
  std::vector<platform::SectionNote> sections;  // load first, as the calculator stores them
  double worst_swr = 0;                         // over the band's points
  double worst_at_mhz = 0;                      // where
  double centre_swr = 0;
  std::vector<double> table_swr;  // at each of the table's points
  std::vector<double> band_swr;   // at each of the band's points (Matches::band_mhz)
  // The span around the centre where the SWR stays at most 2 (0 where it
  // is above 2 at the centre); reaches_edge when it runs to the end of the
  // sweep and may go on beyond.
  double swr_2_low_mhz = 0;
  double swr_2_high_mhz = 0;
  bool swr_2_reaches_edge = false;
  // Every part off by the tolerance at once, the worst corner's worst SWR.
  double tolerance_worst_swr = 0;
  // At the centre with the power of the settings entering the network and
  // its parts of their quality: the loss in the network (not counting the
  // mismatch at its input), the highest peak voltage across a capacitor
  // and rms current through a coil (0 where it has none).
  double loss_db = 0;
  double loss_w = 0;
  double peak_volts = 0;
  double rms_amps = 0;
  // How many parts it takes (a transformer counts as one).
  std::size_t part_count() const { return sections.size(); }
};

struct Matches {
  Band band;
  double centre_mhz = 0;
  std::vector<double> band_mhz;     // the points the band's worst case is taken over
  std::vector<Proposal> proposals;  // best first
  std::string problem;              // why there are none, when there are none
};

Matches find_matches(const MatchDesign& design, const FinderSettings& settings);

// The impedance the design and `proposal` give the load `z_load_ohm` at
// `freq_mhz` (kept sections first, then the proposal's).
Complex matched_impedance(const MatchDesign& design,
                          const std::vector<platform::SectionNote>& proposal, double freq_mhz,
                          Complex z_load_ohm);

// The load of the sweep at `freq_mhz`, linear between its points; none
// outside them.
std::optional<Complex> load_at(const MatchDesign& design, double freq_mhz);

}  // namespace host
