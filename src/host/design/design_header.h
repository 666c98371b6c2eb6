// What every file of a design says it is, in lines without their comment
// marks: what it holds and when it was written, the measurement behind the
// loads (or typed loads), the parts from the load to the transmitter, and
// the impedance the chart and the SWR are normalised to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/base/design_record.h"
#include "host/network/lossy_model.h"

namespace host {

// `what` begins the first line: "smithcalc design" gives "smithcalc
// design, written 2026-12-24 09:30:00 UTC".
// With `lossy`, the second line says the file follows the lossy model.
std::vector<std::string> design_description(const DesignRecord& design, std::string_view what,
                                            double normalising_ohm, std::string_view written_at,
                                            const PartLosses* lossy = nullptr);

// "lossy model: coils of Q 200, capacitors of Q 1000, lines lossless".
std::string lossy_words(const PartLosses& losses);

// A name from outside (a file the user named) fit for one comment line:
// control characters become '?'.
std::string one_line(std::string_view text);

// "7.05 MHz", with the digits a frequency needs.
std::string mhz_words(double mhz);

// The time now, as the first line shows it: "2026-12-24 09:30:00 UTC"; the
// time SOURCE_DATE_EPOCH gives in seconds, where it is set to one.
std::string time_now_text();

}  // namespace host
