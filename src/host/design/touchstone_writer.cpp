/*
 * Formats the numbers and comment lines of Touchstone files and words the notices about points
 * they cannot hold. A writer records skipped points as it goes; at the end, the sink's size
 * against its header's decides whether there is anything to write.
 */
#include "host/design/touchstone_writer.h"

#include "host/design/design_header.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

// A long sweep names only the first few of the frequencies it leaves out.
constexpr std::size_t most_named = 5;

}  // namespace

// Reasons are grouped by their exact text, so points share a clause only when the caller words the
// reason identically.
void LeftOut::add(std::size_t sweep_index, std::string reason) {
  for (auto& [known, indices] : by_reason_) {
    if (known != reason) continue;
    indices.push_back(sweep_index);
    return;
  }
  by_reason_.emplace_back(std::move(reason), std::vector<std::size_t>{sweep_index});
}

// Needs the same sweep the indices were added from. With eight points of a measured sweep under
// one reason, five frequencies are named, then "and 3 more"; typed points are all listed by
// number.
std::string LeftOut::words(const DesignSweep& sweep) const {
  std::string words;
  for (const auto& [reason, indices] : by_reason_) {
    std::string which;
    const std::size_t named =
        sweep.measured ? std::min(indices.size(), most_named) : indices.size();
    for (std::size_t n = 0; n < named; ++n) {
      const std::size_t k = indices[n];
      which += (n == 0 ? "" : ", ") +
               (sweep.measured ? shortest_text(sweep.freq_mhz[k]) : std::to_string(sweep.point[k]));
    }
    if (named < indices.size()) which += " and " + std::to_string(indices.size() - named) + " more";
    const bool many = indices.size() > 1;
    const std::string noun =
        sweep.measured ? (many ? "frequencies " : "frequency ") : (many ? "points " : "point ");
    words += (words.empty() ? "" : "; ") + noun + which + (sweep.measured ? " MHz" : "") +
             " left out: " + reason;
  }
  return words;
}

// Only neighbours are compared, so equal frequencies must stand side by side in the sweep. The
// lower point number is named first, whichever comes first there.
std::string frequency_fault(const DesignSweep& sweep) {
  if (sweep.measured) return {};
  for (std::size_t k = 1; k < sweep.freq_mhz.size(); ++k) {
    if (sweep.freq_mhz[k] != sweep.freq_mhz[k - 1]) continue;
    return "frequency " + mhz_words(sweep.freq_mhz[k]) + " is typed twice (points " +
           std::to_string(std::min(sweep.point[k - 1], sweep.point[k])) + " and " +
           std::to_string(std::max(sweep.point[k - 1], sweep.point[k])) +
           "): a Touchstone file holds each frequency once";
  }
  return {};
}

void append_frequency(std::string& text, const DesignSweep& sweep, std::size_t k) {
  if (sweep.measured) {
    append_shortest_text(text, sweep.freq_mhz[k]);
    return;
  }
  // Narrowed to float so that a typed 7.1 is written as 7.1 and not as 7.099999904632568.
  text += shortest_text(static_cast<float>(sweep.freq_mhz[k]));
}

void append_pair(std::string& text, std::complex<double> value) {
  text += ' ';
  append_shortest_text(text, value.real());
  text += ' ';
  append_shortest_text(text, value.imag());
}

Made finished(const TextSink& sink, std::size_t header, const LeftOut& left_out,
              const DesignSweep& sweep) {
  Made made{sink.size() > header, left_out.words(sweep)};
  if (!made.any) made.notice = "not written: " + (made.notice.empty() ? "no points" : made.notice);
  return made;
}

// Moves the text out of the sink; a header with no points after it is dropped.
OutputText held_text(TextSink& sink, Made made) {
  return {made.any ? std::move(sink.text()) : std::string(), std::move(made.notice)};
}

std::string comment_lines(const std::vector<std::string>& description, std::string_view mark) {
  std::string text;
  for (const std::string& line : description) text += std::string(mark) + line + "\n";
  return text;
}

}  // namespace host
