// The values a ham can buy or cut: capacitors from a preferred series
// (IEC 60063's E6 to E96, or any value), coils wound to 0.01 uH, lines
// and stubs cut to the centimetre. Pure arithmetic, no I/O.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace host {

enum class PartSeries { e6, e12, e24, e48, e96, exact };

// "E6" ... "E96" or "exact" (capitals or small letters alike), or none.
std::optional<PartSeries> part_series_named(std::string_view name);
// "E12", "exact".
std::string_view part_series_name(PartSeries series);

// The mantissas of one decade, from 1.0 up (empty for exact).
const std::vector<double>& series_decade(PartSeries series);

// The members of the series next to `value` (> 0): the one at or below and
// the one at or above, equal when `value` is a member; `value` itself for
// exact. Members are the decade's mantissas times a power of ten.
struct Neighbours {
  double below;
  double above;
};
Neighbours series_neighbours(double value, PartSeries series);
// Whether `value` is a member of the series (to one part in a million).
bool in_series(double value, PartSeries series);

// A coil in uH to 0.01 uH, a line in cm to the whole centimetre, never below
// one step: the grid's neighbours of a value, as above.
Neighbours grid_neighbours(double value, double step);

inline constexpr double coil_step_uh = 0.01;
inline constexpr double line_step_cm = 1;

}  // namespace host
