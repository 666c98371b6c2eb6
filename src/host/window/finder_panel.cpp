/*
 * Keeps a list of match proposals with one chosen, changes it by keys and renders it as text.
 * Opening stores the design and its ohms, so that a key that changes a setting can search again
 * without the caller. Each search puts the choice back on the first proposal. Rendering reads the
 * last search and changes nothing, so the caller asks for the rows again after a key.
 */
#include "host/window/finder_panel.h"

#include <cmath>
#include <cstdio>

#include "host/design/design_match.h"
#include "host/design/parts_list.h"
#include "host/keys/key_table.h"

namespace host {
namespace {

using platform::Key;

constexpr Key up = key_codes::ext(72);
constexpr Key down = key_codes::ext(80);
constexpr Key enter = key_codes::chr(13);
constexpr Key escape = key_codes::chr(27);

// Each format may hold up to three conversions, all for doubles; arguments beyond them are
// ignored, and text past 95 characters is cut.
std::string printed(const char* format, double a, double b = 0, double c = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

std::string swr_text(double swr) {
  return std::isfinite(swr) ? printed("%.3f", swr) : std::string("over 100");
}

// Steps round the list, so a coil Q of 400 goes to 50. A value not listed, such as 150, also goes
// to the first; the list must not be empty.
template <typename T>
T next_of(const std::vector<T>& values, T now) {
  for (std::size_t k = 0; k < values.size(); ++k)
    if (values[k] == now) return values[(k + 1) % values.size()];
  return values.front();
}

}  // namespace

void FinderPanel::open(const DesignRecord& design, double ohm) {
  design_ = design;
  ohm_ = ohm;
  open_ = true;
  find();
}

void FinderPanel::find() {
  matches_ = design_matches(design_, ohm_, settings_);
  chosen_ = 0;
}

// Null when the search found nothing. The pointer goes into matches_ and lasts until the next
// find(); closing leaves it valid, so Enter's caller can still read it.
const Proposal* FinderPanel::chosen() const {
  return chosen_ < matches_.proposals.size() ? &matches_.proposals[chosen_] : nullptr;
}

FinderPanel::Answer FinderPanel::key(Key key) {
  const std::size_t count = matches_.proposals.size();
  if (key == up) {
    if (chosen_ > 0) --chosen_;
    return Answer::shown;
  }
  if (key == down) {
    // Adding on the left keeps an empty list right: count - 1 would wrap round to a huge number.
    if (chosen_ + 1 < count) ++chosen_;
    return Answer::shown;
  }
  if (key == enter) {
    if (!chosen()) return Answer::shown;
    open_ = false;
    return Answer::apply;
  }
  if (key == escape) {
    open_ = false;
    return Answer::closed;
  }
  const int letter = key.ch >= 'a' && key.ch <= 'z' ? key.ch - 32 : key.ch;
  if (letter == 'S') {
    settings_.series = next_of<PartSeries>({PartSeries::e6, PartSeries::e12, PartSeries::e24,
                                            PartSeries::e48, PartSeries::e96, PartSeries::exact},
                                           settings_.series);
  } else if (letter == 'C') {
    settings_.analysis.losses.coil_q =
        next_of<double>({50, 100, 200, 400}, settings_.analysis.losses.coil_q);
  } else if (letter == 'K') {
    settings_.analysis.losses.cap_q =
        next_of<double>({250, 500, 1000, 2000}, settings_.analysis.losses.cap_q);
  } else {
    open_ = false;
    return Answer::not_mine;
  }
  find();
  return Answer::shown;
}

std::vector<std::string> FinderPanel::rows() const {
  std::vector<std::string> rows;
  const Band& b = matches_.band;
  rows.push_back(b.low_mhz == b.high_mhz
                     ? printed("Match finder at %.4g MHz", b.low_mhz)
                     : printed("Match finder, %.4g to %.4g MHz", b.low_mhz, b.high_mhz));
  rows.push_back(std::string(part_series_name(settings_.series)) + " (S)" +
                 printed(", coil Q %.0f (C), cap Q %.0f (K), %.0f W",
                         settings_.analysis.losses.coil_q, settings_.analysis.losses.cap_q,
                         settings_.analysis.power_w));
  if (!matches_.problem.empty()) {
    rows.push_back("");
    rows.push_back(matches_.problem);
    rows.push_back("");
    rows.push_back("Esc closes");
    return rows;
  }
  rows.push_back("Up/Down choose, Enter types it, Esc closes");
  // The list around the chosen one.
  constexpr std::size_t listed = 8;
  const std::size_t count = matches_.proposals.size();
  // Keeps four rows above the chosen one where the list allows. With 20 proposals, chosen_ 10
  // starts at 6, and chosen_ 18 is held to 12 so that the last eight fill the list. Both tests
  // keep the unsigned subtractions from wrapping.
  const std::size_t first =
      chosen_ < listed / 2 ? 0
                           : std::min(chosen_ - listed / 2, count > listed ? count - listed : 0);
  for (std::size_t k = first; k < count && k < first + listed; ++k) {
    const Proposal& p = matches_.proposals[k];
    std::string parts;
    for (const platform::SectionNote& s : p.sections)
      parts += (parts.empty() ? "" : ", ") + part_words(s);
    rows.push_back((k == chosen_ ? "> " : "  ") + printed("%2.0f SWR ", double(k + 1)) +
                   swr_text(p.worst_swr) + "  " + parts);
  }
  const Proposal* p = chosen();
  if (!p) return rows;
  rows.push_back("");
  rows.push_back(proposal_title(*p, matches_));
  for (const platform::SectionNote& s : p->sections) rows.push_back("  " + part_words(s));
  rows.push_back("worst SWR " + swr_text(p->worst_swr) + printed(" at %.4g MHz", p->worst_at_mhz) +
                 ", " + printed("%.0f %% parts: ", settings_.tolerance_pct) +
                 swr_text(p->tolerance_worst_swr));
  rows.push_back(printed("loss %.2f dB (%.1f W)", p->loss_db, p->loss_w) +
                 printed(", C %.0f V peak, L %.2f A", p->peak_volts, p->rms_amps));
  if (p->swr_2_high_mhz > p->swr_2_low_mhz)
    rows.push_back(printed("SWR 2 from %.4g to %.4g MHz", p->swr_2_low_mhz, p->swr_2_high_mhz) +
                   (p->swr_2_reaches_edge ? " (or wider)" : ""));
  for (const std::string& row : swr_curve(matches_.band_mhz, p->band_swr, 60, 6))
    rows.push_back(row);
  return rows;
}

std::vector<std::string> swr_curve(const std::vector<double>& freq_mhz,
                                   const std::vector<double>& swr, int width, int height) {
  std::vector<std::string> rows(static_cast<std::size_t>(height),
                                "|" + std::string(static_cast<std::size_t>(width), ' '));
  if (freq_mhz.empty() || swr.size() != freq_mhz.size()) return rows;
  // The frequencies must ascend: the ends set the scale, and a value outside them could give a
  // column outside the row.
  const double low = freq_mhz.front(), high = freq_mhz.back();
  for (std::size_t k = 0; k < swr.size(); ++k) {
    const double x = high > low ? (freq_mhz[k] - low) / (high - low) : 0.5;
    // Column 0 is the axis, so points start at 1: with width 60, the middle of the band gives
    // 29.5, rounded to 30, and so column 31.
    const auto column = static_cast<std::size_t>(std::lround(x * (width - 1))) + 1;
    const double s = std::isfinite(swr[k]) ? std::min(std::max(swr[k], 1.0), 3.0) : 3.0;
    // Row 0 is the top. With height 6, SWR 1.5 gives 3.75 and so row 4; the clamp above keeps the
    // row between 0 and 5.
    const auto row = static_cast<std::size_t>(std::lround((3.0 - s) / 2.0 * (height - 1)));
    rows[row][column] = '*';
  }
  rows.front() = "3" + rows.front().substr(1);
  rows.back() = "1" + rows.back().substr(1);
  return rows;
}

}  // namespace host
