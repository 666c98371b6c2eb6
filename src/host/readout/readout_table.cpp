/*
 * Lays the readout out as typed lines, then renders those lines in two ways. readout_table turns
 * the figures into text once; panel_rows pads the cells into columns and page_rows puts tabs
 * before them, so both show the same wording and rounding. The lines run from the frequency rows
 * to the band, the parts and the network loss, and they stop after the power line for a design
 * without sections. Column names, widths and the cells of a frequency row belong together by
 * position.
 */
#include "host/readout/readout_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/text/shortest_text.h"

namespace host {
namespace {

using Kind = ReadoutLine::Kind;

// The columns of the frequency rows, and how wide the panel makes each.
constexpr const char* columns[] = {"MHz", "R ohm", "X ohm", "SWR", "RL dB", "|G|", "ML dB", "was"};
// One width a column, in the order above, 61 characters in all. panel_rows stops at the end of
// this list, so a column added without a width would not appear in the panel.
constexpr int widths[] = {11, 9, 9, 7, 6, 6, 6, 7};

std::string mhz(double hz) { return fixed(hz / 1e6, 6); }

std::string part_value(const platform::SectionNote& s, char part) {
  switch (part) {
    case 'C': return shortest_text(s.c_pf) + " pF";
    case 'L': return shortest_text(s.l_uh) + " uH";
    case 'R': return shortest_text(s.r_ohm) + " ohm";
    default:
      return (s.kind == platform::SectionKind::shunt_stub ? "stub " : "line ") +
             shortest_text(s.line_z0_ohm) + " ohm " + shortest_text(s.line_len_cm) + " cm";
  }
}

}  // namespace

std::string bandwidth_text(const Bandwidth& b) {
  if (!b.reached) return "none";
  // With the SWR still within the limit at a sweep's upper end of 7.3 MHz, this gives
  // "6.950000->7.300000, 350.0 kHz"; the width then reaches just to the sweep's end.
  std::string text = (b.low_open ? "<" : "") + mhz(b.low_hz) + "-" + (b.high_open ? ">" : "") +
                     mhz(b.high_hz) + ", " + fixed((b.high_hz - b.low_hz) / 1e3, 1) + " kHz";
  return text;
}

std::string fixed(double value, int decimals) {
  // Both cases are handled before snprintf, whose text for them differs between systems.
  if (std::isnan(value)) return "-";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::vector<ReadoutLine> readout_table(const Readout& r) {
  std::vector<ReadoutLine> out;
  const PartLosses& losses = r.settings.losses;
  std::string heading = "Readout, " + shortest_text(r.normalising_ohm) + " ohm, " +
                        (r.settings.lossy ? "lossy" : "ideal") + " model";
  if (r.reviewing) heading += ", section under review";
  out.push_back({Kind::heading, {heading}});
  // The value rows below follow this order. The last column, "was", is the SWR before the
  // sections; the impedance and its other figures are those after them.
  out.push_back({Kind::columns, {std::begin(columns), std::end(columns)}});
  for (const PointRow& p : r.points)
    out.push_back(
        {Kind::values,
         {mhz(p.freq_hz), fixed(p.after.z_ohm.real(), 2), fixed(p.after.z_ohm.imag(), 2),
          fixed(p.after.swr, 2), fixed(p.after.return_loss_db, 1), fixed(p.after.gamma, 3),
          fixed(p.after.mismatch_loss_db, 2), fixed(p.before.swr, 2)}});
  out.push_back(
      {Kind::text,
       {"Band " + mhz(r.band_low_hz) + "-" + mhz(r.band_high_hz) + " MHz, " +
        std::to_string(r.band_points) + (r.measured ? " measured" : " table") + " points"}});
  const auto band_line = [&](const char* what, const std::optional<BandFigures>& b) {
    if (!b) return std::string(what) + ": no point";
    return std::string(what) + ": lowest SWR " + fixed(b->lowest_swr, 2) + " at " +
           mhz(b->lowest_swr_hz);
  };
  out.push_back({Kind::text, {" " + band_line("after", r.after)}});
  if (r.after) {
    out.push_back({Kind::text, {"  SWR 1.5: " + bandwidth_text(r.after->swr_1_5)}});
    out.push_back({Kind::text, {"  SWR 2:   " + bandwidth_text(r.after->swr_2)}});
  }
  out.push_back({Kind::text, {" " + band_line("before", r.before)}});
  if (r.before) out.push_back({Kind::text, {"  SWR 2:   " + bandwidth_text(r.before->swr_2)}});

  std::string parts = "Parts at " + shortest_text(r.settings.power_w) + " W, coil Q " +
                      shortest_text(losses.coil_q) + ", capacitor Q " + shortest_text(losses.cap_q);
  if (losses.cable) parts += ", " + losses.cable->name;
  out.push_back({Kind::text, {parts}});
  if (r.sections.empty()) return out;
  // Each part's highest voltage, current and loss over the table's
  // frequencies: what it has to be rated for.
  const std::vector<PartStress>& first = r.points.front().stress.parts;
  for (std::size_t k = 0; k < first.size(); ++k) {
    PartStress worst = first[k];
    for (const PointRow& p : r.points) {
      if (k >= p.stress.parts.size()) continue;
      const PartStress& s = p.stress.parts[k];
      // The maxima are taken separately, so one line may join a voltage from one frequency with a
      // current from another.
      worst.peak_volts = std::max(worst.peak_volts, s.peak_volts);
      worst.rms_amps = std::max(worst.rms_amps, s.rms_amps);
      worst.loss_w = std::max(worst.loss_w, s.loss_w);
      worst.swr_load_end = std::max(worst.swr_load_end, s.swr_load_end);
      worst.swr_input_end = std::max(worst.swr_input_end, s.swr_input_end);
    }
    std::string line = " " + std::to_string(worst.section + 1) + " " +
                       part_value(r.sections[worst.section], worst.part) + ": " +
                       fixed(worst.peak_volts, 0) + " Vpk " + fixed(worst.rms_amps, 2) + " A " +
                       fixed(worst.loss_w, 2) + " W";
    if (worst.part == 'T' && worst.swr_load_end > 0)
      line += " SWR " + fixed(worst.swr_load_end, 2) + "/" + fixed(worst.swr_input_end, 2);
    out.push_back({Kind::text, {line}});
  }
  // fmax passes over a NaN, so a point without a defined loss does not hide the others. Starting
  // from minus infinity lets the first number in, whatever its sign.
  double loss_w = -INFINITY, loss_db = -INFINITY;
  for (const PointRow& p : r.points) {
    loss_w = std::fmax(loss_w, p.stress.loss_w);
    loss_db = std::fmax(loss_db, p.stress.loss_db);
  }
  out.push_back({Kind::text,
                 {" network loss up to " + fixed(loss_w, 2) + " W, " + fixed(loss_db, 2) + " dB"}});
  return out;
}

std::vector<std::string> panel_rows(const std::vector<ReadoutLine>& lines) {
  std::vector<std::string> out;
  for (const ReadoutLine& line : lines) {
    // Heading and text lines carry their words in the first cell and go out unpadded.
    if (line.kind != Kind::columns && line.kind != Kind::values) {
      out.push_back(line.cells.empty() ? "" : line.cells[0]);
      continue;
    }
    std::string row;
    for (std::size_t k = 0; k < line.cells.size() && k < std::size(widths); ++k) {
      const std::string& cell = line.cells[k];
      const std::size_t width = static_cast<std::size_t>(widths[k]);
      // Padding is the only gap between columns: 7.100000 in a width of 11 gets three spaces
      // before it. A wider cell is not cut but pushes the rest of its row to the right.
      if (cell.size() < width) row.append(width - cell.size(), ' ');
      row += cell;
    }
    out.push_back(row);
  }
  return out;
}

std::string page_rows(const std::vector<ReadoutLine>& lines) {
  std::string out;
  for (const ReadoutLine& line : lines) {
    // The letter is picked by the enum's value, so Kind must keep the order heading, columns,
    // values, text.
    out += "hcvt"[static_cast<int>(line.kind)];
    for (const std::string& cell : line.cells) out += "\t" + cell;
    out += "\n";
  }
  return out;
}

}  // namespace host
