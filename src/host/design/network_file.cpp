/*
 * Writes the network's S parameters against 50 ohm, one row for each frequency that passes the
 * checks. Each frequency goes from a two-port, lossless or lossy, to S parameters, and its row
 * begins only once all four are finite. A frequency that fails is noted with its reason, and the
 * notes go to the closing step.
 */
#include "host/design/network_file.h"

#include <cmath>

#include "host/design/parts_list.h"
#include "host/network/reflection.h"
#include "host/network/section_model.h"

namespace host {

OutputText network_touchstone(const DesignSweep& sweep,
                              const std::vector<platform::SectionNote>& load_first,
                              const std::vector<std::string>& description,
                              const PartLosses* lossy) {
  TextSink sink;
  // Both overloads share this one path; here the sink's text is then handed back whole.
  Made made = network_touchstone(sink, sweep, load_first, description, lossy);
  return held_text(sink, std::move(made));
}

Made network_touchstone(TextSink& sink, const DesignSweep& sweep,
                        const std::vector<platform::SectionNote>& load_first,
                        const std::vector<std::string>& description, const PartLosses* lossy) {
  if (const std::string fault = frequency_fault(sweep); !fault.empty())
    return {false, "not written: " + fault};
  std::string& text = sink.text();
  text += comment_lines(description, "! ") +
          "! port 1 faces the transmitter, port 2 the load\n# MHz S RI R 50\n";
  const std::size_t header = text.size();
  // Room for some 200 characters a row, set aside only where the sink keeps the whole text.
  if (sink.holds_all()) text.reserve(header + sweep.freq_mhz.size() * 200);
  LeftOut left_out;
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k) {
    const double f = sweep.freq_mhz[k];
    if (!std::isfinite(f)) {
      left_out.add(k, "no finite frequency");
      continue;
    }
    // The index counts from 0 at the load and is negative where every section has a two-port; the
    // message counts from 1.
    if (const int section = first_section_without_two_port(load_first, f); section >= 0) {
      left_out.add(k, "part " + std::to_string(section + 1) + " (" +
                          part_words(load_first[static_cast<std::size_t>(section)]) +
                          ") has no two-port there");
      continue;
    }
    const SParameters s = s_parameters(
        lossy ? lossy_design_two_port(load_first, f, *lossy) : design_two_port(load_first, f), 50);
    if (!finite(s.s11) || !finite(s.s21) || !finite(s.s12) || !finite(s.s22)) {
      left_out.add(k, "no finite S parameters against 50 ohm");
      continue;
    }
    // Version 1.1 gives a two-port's parameters in the order 11, 21, 12, 22.
    append_frequency(text, sweep, k);
    for (const Complex value : {s.s11, s.s21, s.s12, s.s22}) append_pair(text, value);
    text += '\n';
    // Called after the line break, so the sink is told of whole rows only.
    sink.row_done();
  }
  return finished(sink, header, left_out, sweep);
}

}  // namespace host
