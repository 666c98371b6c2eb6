/*
 * Joins the reading of Touchstone data to the typed keys and to the record of the whole sweep.
 * Both entry points parse into a PortReflection and hand it to one helper, which picks
 * frequencies, computes loads and then gives the data's lists away to a shared, constant source.
 * That source can later be turned into impedances at every frequency.
 */
#include "host/measurement/measurement.h"

#include <cmath>

#include "host/network/reflection.h"

namespace host {
namespace {

Result<Measurement> measurement_of(PortReflection&& data, std::string_view name,
                                   const MeasurementChoice& choice, std::string text) {
  const FrequencyChoice chosen = chosen_frequencies(data, choice);
  TRY_ASSIGN(loads, measured_loads_at(data, chosen.hz, name));
  // The loads are computed before this point because load_source empties the lists of `data`. The
  // note depends only on `chosen` and `name`, which the move leaves alone.
  return Measurement{load_entry_keys(*loads),
                     std::make_shared<const LoadSource>(
                         load_source(std::move(data), std::string(name), std::move(text))),
                     chosen.note.empty() ? "" : std::string(name) + ": " + chosen.note};
}

}  // namespace

LoadSource load_source(const PortReflection& data, std::string name, std::string text) {
  return load_source(PortReflection(data), std::move(name), std::move(text));
}

LoadSource load_source(PortReflection&& data, std::string name, std::string text) {
  LoadSource source;
  source.name = std::move(name);
  source.port = data.port;
  source.text = std::move(text);
  source.frequency_hz = std::move(data.frequency_hz);
  // Just one of the two lists is filled, and load_impedances tells by the empty one which kind of
  // data the source holds.
  if (data.impedance_ohm.empty())
    source.gamma = std::move(data.gamma);
  else
    source.given_impedance_ohm = std::move(data.impedance_ohm);
  source.port_impedance_ohm = std::move(data.port_impedance_ohm);
  source.reference_ohm = data.reference_ohm;
  return source;
}

std::vector<Complex> load_impedances(const LoadSource& source) {
  if (!source.given_impedance_ohm.empty()) return source.given_impedance_ohm;
  std::vector<Complex> z;
  z.reserve(source.gamma.size());
  // The list of port impedances is indexed with the same k as the reflections, so when present it
  // must be at least as long.
  const bool per_frequency = !source.port_impedance_ohm.empty();
  for (std::size_t k = 0; k < source.gamma.size(); ++k) {
    const auto impedance =
        per_frequency ? impedance_of_reflection(source.gamma[k], source.port_impedance_ohm[k])
                      : impedance_of_reflection(source.gamma[k], source.reference_ohm);
    // A NaN entry instead of a skipped one keeps each index in step with the source's frequencies.
    z.push_back(impedance.value_or(Complex(NAN, NAN)));
  }
  return z;
}

Result<Measurement> read_measurement(const std::string& path, const MeasurementChoice& choice,
                                     int stop_fd, bool keep_text) {
  std::string text;
  // Without keep_text the reader gets a null pointer and `text` stays empty, so the source holds
  // no bytes.
  TRY_ASSIGN(data, read_touchstone_file(path, choice.port, stop_fd, keep_text ? &text : nullptr));
  return measurement_of(std::move(*data), path, choice, std::move(text));
}

Result<Measurement> measurement_from_text(std::string_view text, std::string_view name,
                                          const MeasurementChoice& choice) {
  TRY_ASSIGN(data, read_touchstone(text, name, choice.port));
  // The caller's text is not kept in the source, whose own text stays empty.
  return measurement_of(std::move(*data), name, choice, {});
}

}  // namespace host
