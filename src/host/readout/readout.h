// The readout: the figures a ham reads off the current design, worked out
// by the host beside the calculator's table, which stays as it is. At each
// of the table's frequencies the impedance before and after the sections
// with SWR, return loss, reflection and mismatch loss; over the band the
// lowest SWR and the bandwidths to SWR 1.5 and 2; and at a power what each
// part stands and loses. The section under review counts as part of the
// design: the readout shows what keeping it would give. Pure figures.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "host/base/design_record.h"
#include "host/network/analysis_settings.h"
#include "host/network/part_stress.h"

namespace host {

// One impedance against the normalising impedance.
struct Figures {
  Complex z_ohm{0};
  double swr = 0;               // infinite for a reflection of 1 or more
  double gamma = 0;             // |reflection|
  double return_loss_db = 0;    // -20 log10 |reflection|
  double mismatch_loss_db = 0;  // -10 log10 (1 - |reflection|^2)
};
Figures figures_of(Complex z_ohm, double normalising_ohm);

struct PointRow {
  int point = 0;       // the table's number, 1 up
  double freq_hz = 0;  // as given, to the hertz
  Figures before, after;
  NetworkStress stress;  // at the settings' power
};

// The stretch around the band's best point where SWR stays at or below a
// limit, its edges interpolated between the points of the sweep.
struct Bandwidth {
  double limit = 0;
  bool reached = false;  // the band's lowest SWR is at or below it
  double low_hz = 0, high_hz = 0;
  // The SWR stays below the limit up to the sweep's own end there.
  bool low_open = false, high_open = false;
};

struct BandFigures {
  double lowest_swr = 0;
  double lowest_swr_hz = 0;
  Bandwidth swr_1_5, swr_2;
};

struct Readout {
  double normalising_ohm = 50;
  AnalysisSettings settings;
  std::vector<platform::SectionNote> sections;  // load first, the one under review last
  bool reviewing = false;                       // the last section is not yet kept
  std::vector<PointRow> points;                 // in the table's order
  double band_low_hz = 0, band_high_hz = 0;
  bool band_given = false;  // by --band, else the table's span
  bool measured = false;    // over a measurement's points, else the table's
  std::size_t band_points = 0;
  std::optional<BandFigures> before, after;  // none without a point in the band
};

// None before the loads are entered.
std::optional<Readout> make_readout(const DesignRecord& design, double normalising_ohm,
                                    const AnalysisSettings& settings);

// The band figures of a sweep, `freq_hz` increasing: the lowest SWR among
// the points within [low_hz, high_hz] (the nearest point to the band's
// middle when none is), and from it each way the bandwidths.
std::optional<BandFigures> band_figures(const std::vector<double>& freq_hz,
                                        const std::vector<double>& swr, double low_hz,
                                        double high_hz);

// Whether a section of `kind` has a part 'C', 'L', 'R' or 'T' (a line or
// stub).
bool section_uses(platform::SectionKind kind, char part);

// A frequency of the table in hertz as it was given: the float's shortest
// decimal text, in MHz, to the nearest hertz.
double given_hz(float freq_mhz);

}  // namespace host
