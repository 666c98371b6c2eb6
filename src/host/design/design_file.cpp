#include "host/design/design_file.h"

#include <cmath>
#include <limits>

#include "host/network/reflection.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

constexpr double reference_ohm = 50;

}  // namespace

OutputText design_touchstone(const DesignSweep& sweep,
                             const std::vector<std::string>& description) {
  TextSink sink;
  Made made = design_touchstone(sink, sweep, description);
  return held_text(sink, std::move(made));
}

Made design_touchstone(TextSink& sink, const DesignSweep& sweep,
                       const std::vector<std::string>& description) {
  if (const std::string fault = frequency_fault(sweep); !fault.empty())
    return {false, "not written: " + fault};
  std::string& text = sink.text();
  text += comment_lines(description, "! ") + "# MHz S RI R 50\n";
  const std::size_t header = text.size();
  if (sink.holds_all()) text.reserve(header + sweep.freq_mhz.size() * 64);
  LeftOut left_out;
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k) {
    const Complex z = sweep.matched_ohm[k];
    if (!std::isfinite(sweep.freq_mhz[k])) {
      left_out.add(k, "no finite frequency");
      continue;
    }
    if (!finite(z)) {
      left_out.add(k, "no finite impedance");
      continue;
    }
    // --load types it into the calculator, whose numbers are floats.
    if (std::fabs(z.real()) > std::numeric_limits<float>::max() ||
        std::fabs(z.imag()) > std::numeric_limits<float>::max()) {
      left_out.add(k, "an impedance too large for the calculator");
      continue;
    }
    const auto gamma = reflection_of_impedance(z, reference_ohm);
    if (!gamma) {
      left_out.add(k, "no finite reflection coefficient against 50 ohm");
      continue;
    }
    // What a reader makes of the reflection, which the shortest text of a
    // double gives back exactly: within a 64th of a float's precision, so
    // that --load types the same floats.
    const auto back = impedance_of_reflection(*gamma, reference_ohm);
    if (!back || std::norm(*back - z) > 0x1p-60 * std::norm(z)) {
      left_out.add(k, "its reflection coefficient against 50 ohm is too near 1 to hold it");
      continue;
    }
    append_frequency(text, sweep, k);
    append_pair(text, *gamma);
    text += '\n';
    sink.row_done();
  }
  return finished(sink, header, left_out, sweep);
}

}  // namespace host
