// The readout as rows of text cells, the same in the window's panel and in
// the page's table: for each of the table's frequencies the impedance after
// the sections with its SWR, return loss, reflection and mismatch loss and
// the SWR before; the band's lowest SWR and bandwidths; each part's highest
// stress and loss over the table's frequencies at the power.
#pragma once

#include <string>
#include <vector>

#include "host/readout/readout.h"

namespace host {

struct ReadoutLine {
  enum class Kind { heading, columns, values, text } kind = Kind::text;
  std::vector<std::string> cells;
};

std::vector<ReadoutLine> readout_table(const Readout& readout);

// The lines as the window's panel shows them, cells right-aligned in fixed
// columns, text lines as they are.
std::vector<std::string> panel_rows(const std::vector<ReadoutLine>& lines);

// The lines for the page: one a line, the kind's letter (h, c, v, t) and
// the cells after it, a tab before each.
std::string page_rows(const std::vector<ReadoutLine>& lines);

// A figure to `decimals` places as printf rounds it ("-" where it is not a
// number, "inf" where it is infinite).
std::string fixed(double value, int decimals);

// A bandwidth as the readout gives it: "6.950000-7.250000, 300.0 kHz" (MHz),
// "<" or ">" before an edge at the sweep's end, "none" where it is not
// reached.
std::string bandwidth_text(const Bandwidth& b);

}  // namespace host
