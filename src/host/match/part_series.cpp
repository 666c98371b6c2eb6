/*
 * Finds the values next to a wanted one, either in a preferred series or on an even grid. A series
 * is held as the mantissas of one decade, and a value is scaled into that decade, compared, and
 * its neighbours scaled back. The membership test reuses those neighbours with a looser tolerance.
 * The series' enumerators serve as indices into the name tables, so their order must agree.
 */
#include "host/match/part_series.h"

#include <cmath>

namespace host {
namespace {

std::vector<double> decade(std::initializer_list<double> values) { return {values}; }

// E48 and E96: 10^(i/n) rounded to two decimals, no exceptions.
std::vector<double> computed_decade(int n) {
  // For n = 48, i = 1 gives 10^(1/48) = 1.049, stored as 1.05.
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    values.push_back(std::round(std::pow(10.0, double(i) / n) * 100) / 100);
  return values;
}

// Only `a` is put in small letters, so `b` must be in them already.
bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char x = a[k] >= 'A' && a[k] <= 'Z' ? char(a[k] - 'A' + 'a') : a[k];
    if (x != b[k]) return false;
  }
  return true;
}

constexpr std::string_view names[] = {"E6", "E12", "E24", "E48", "E96", "exact"};

}  // namespace

std::optional<PartSeries> part_series_named(std::string_view name) {
  constexpr std::string_view lower[] = {"e6", "e12", "e24", "e48", "e96", "exact"};
  for (std::size_t k = 0; k < std::size(lower); ++k)
    if (same_letters(name, lower[k])) return static_cast<PartSeries>(k);
  return std::nullopt;
}

std::string_view part_series_name(PartSeries series) {
  return names[static_cast<std::size_t>(series)];
}

const std::vector<double>& series_decade(PartSeries series) {
  // Built once and kept for the program's life, so the returned reference stays valid.
  static const std::vector<double> e6 = decade({1.0, 1.5, 2.2, 3.3, 4.7, 6.8});
  static const std::vector<double> e12 =
      decade({1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2});
  static const std::vector<double> e24 =
      decade({1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
              3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1});
  static const std::vector<double> e48 = computed_decade(48);
  static const std::vector<double> e96 = computed_decade(96);
  static const std::vector<double> none;
  switch (series) {
    case PartSeries::e6: return e6;
    case PartSeries::e12: return e12;
    case PartSeries::e24: return e24;
    case PartSeries::e48: return e48;
    case PartSeries::e96: return e96;
    case PartSeries::exact: break;
  }
  return none;
}

Neighbours series_neighbours(double value, PartSeries series) {
  const std::vector<double>& mantissas = series_decade(series);
  // An empty decade means exact; zero, negative and non-finite values also come back unchanged,
  // before the logarithm is taken.
  if (mantissas.empty() || !(value > 0) || !std::isfinite(value)) return {value, value};
  // The decade of `value`, so that its mantissa lies in [1, 10).
  double power = std::pow(10.0, std::floor(std::log10(value)));
  double mantissa = value / power;
  // Rounding in log10 or pow can leave the mantissa just outside the decade.
  if (mantissa >= 10) mantissa /= 10, power *= 10;
  if (mantissa < 1) mantissa *= 10, power /= 10;
  constexpr double close = 1e-9;
  // Defaults from the adjoining decades: in E12, 9.0 lies past the last mantissa, so it gets 8.2
  // below and 10 above.
  double below = mantissas.back() * power / 10;
  double above = 10 * power;
  for (const double m : mantissas) {
    // The division seldom gives a mantissa exactly, so a member is recognised within a relative
    // 1e-9 and returned as both neighbours.
    if (std::fabs(m - mantissa) <= close * m) return {m * power, m * power};
    if (m < mantissa) below = m * power;
    if (m > mantissa) {
      above = m * power;
      break;
    }
  }
  return {below, above};
}

bool in_series(double value, PartSeries series) {
  if (series == PartSeries::exact) return value > 0 && std::isfinite(value);
  const Neighbours n = series_neighbours(value, series);
  // Both sides are tried because a value slightly off a member, such as 4.700001 in E12, gets 4.7
  // and 5.6 as neighbours.
  for (const double member : {n.below, n.above})
    if (std::fabs(member - value) <= 1e-6 * value) return true;
  return false;
}

Neighbours grid_neighbours(double value, double step) {
  const double steps = value / step;
  const double nearest = std::round(steps);
  // A quotient such as 28.9999999 counts as 29 steps, so that rounding does not split a grid value
  // into two neighbours.
  if (std::fabs(steps - nearest) < 1e-6) {
    const double at = std::max(nearest, 1.0) * step;
    return {at, at};
  }
  // With a step of 0.01, 2.347 gives 2.34 and 2.35, while 0.004 gives 0.01 twice, since neither
  // side may fall below one step.
  return {std::max(std::floor(steps), 1.0) * step, std::max(std::ceil(steps), 1.0) * step};
}

}  // namespace host
