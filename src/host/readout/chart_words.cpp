/*
 * Builds the sentences in a fixed order: what is drawn, how the SWR circle divides the points,
 * then the readout's lowest and highest SWR and its stretch at SWR 2. The first two come from the
 * chart's own loads, the rest from the readout's values after the sections. Missing data ends the
 * list early, so the number of lines varies.
 */
#include "host/readout/chart_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "host/readout/readout_table.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

std::string points_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " point" : " points");
}

// The sign is written apart from the size, so 48.2 - 3.5j gives "48.20 -j3.50 ohm"; a zero
// reactance of either sign takes the plus.
std::string impedance_text(Complex z) {
  return fixed(z.real(), 2) + (z.imag() < 0 ? " -j" : " +j") + fixed(std::abs(z.imag()), 2) +
         " ohm";
}

std::string point_text(const PointRow& p) {
  return "point " + std::to_string(p.point) + ", " + fixed(p.freq_hz / 1e6, 6) + " MHz";
}

}  // namespace

std::vector<std::string> chart_words(const platform::ChartNote& chart, double normalising_ohm,
                                     const std::optional<Readout>& readout) {
  std::vector<std::string> out;
  const std::size_t count = chart.points.size();
  const std::string circle = "SWR circle " + shortest_text(chart.vswr);
  const std::string marked = "Smith chart at " + shortest_text(normalising_ohm) + " ohm: ";
  if (count == 0) {
    out.push_back(marked + "no points.");
    out.push_back(circle + ".");
    return out;
  }
  out.push_back(marked + (count == 1 ? "1 point, in blue."
                                     : points_text(count) + " joined in order, point 1 in blue."));
  std::size_t inside = 0;
  // A NaN SWR compares false here, so a load without a finite reflection counts as outside; one
  // exactly on the circle counts as inside.
  for (const platform::LoadPoint& p : chart.points)
    if (figures_of({p.r_ohm, p.x_ohm}, normalising_ohm).swr <= double(chart.vswr)) ++inside;
  std::string where;
  if (count == 1)
    where = inside ? "the point inside it" : "the point outside it";
  else if (inside == count || inside == 0)
    where = "all " + points_text(count) + (inside ? " inside it" : " outside it");
  else
    where = std::to_string(inside) + " of the " + points_text(count) + " inside it";
  out.push_back(circle + ": " + where + ".");

  if (!readout) return out;
  // A point whose reflection is not finite (R = -Z0, X = 0) has no SWR to
  // be the lowest or the highest.
  std::vector<const PointRow*> rows;
  for (const PointRow& p : readout->points)
    if (!std::isnan(p.after.swr)) rows.push_back(&p);
  if (rows.empty()) return out;
  // With the NaN rows gone the comparison is a proper ordering, which the search needs. Among
  // equal values it gives the first lowest and the last highest.
  const auto [lowest, highest] = std::minmax_element(
      rows.begin(), rows.end(),
      [](const PointRow* a, const PointRow* b) { return a->after.swr < b->after.swr; });
  const PointRow& low = **lowest;
  std::string figures = "Lowest SWR " + fixed(low.after.swr, 2) + " at " + point_text(low) + ", " +
                        impedance_text(low.after.z_ohm);
  if (rows.size() > 1)
    figures += "; highest " + fixed((*highest)->after.swr, 2) + " at " + point_text(**highest);
  out.push_back(figures + ".");
  // The stretch grows from the band's best point over the whole sweep, so its edges can lie
  // outside the band.
  if (readout->after && rows.size() > 1) {
    const Bandwidth& swr_2 = readout->after->swr_2;
    out.push_back(swr_2.reached ? "SWR 2 or less over " + bandwidth_text(swr_2) + "."
                                : "SWR 2 or less nowhere in the band.");
  }
  return out;
}

}  // namespace host
