/*
 * Turns Touchstone data into a measurement: the keys that type the chosen loads, and behind them
 * the whole sweep as impedances. Both entry points parse first and pass the parsed data on to
 * measurement_of; a failure at either stage comes back as its message. The two load_source
 * overloads give the same impedances, one by copying and one by using up its argument.
 */
#include "host/files/measurement.h"

#include <cmath>

#include "host/network/reflection.h"

namespace host {
namespace {

// The port's impedance at frequency k, where the file gives none an
// impedance that is not finite.
Complex impedance_at(const PortReflection& data, std::size_t k) {
  const Complex gamma = data.gamma[k];
  // A port impedance listed per frequency takes precedence over the single reference.
  const auto z = data.port_impedance_ohm.empty()
                     ? impedance_of_reflection(gamma, data.reference_ohm)
                     : impedance_of_reflection(gamma, data.port_impedance_ohm[k]);
  // The placeholder keeps one entry per frequency, so that index k still matches frequency_hz[k].
  return z.value_or(Complex(NAN, NAN));
}

Result<Measurement> measurement_of(PortReflection&& data, std::string_view name,
                                   const MeasurementChoice& choice) {
  // The choice and the loads are worked out before load_source below, which moves the lists out of
  // `data` and may overwrite its reflections.
  const FrequencyChoice chosen = chosen_frequencies(data, choice);
  const auto loads = measured_loads_at(data, chosen.hz, name);
  if (!loads) return Failure{loads.error()};
  return Measurement{
      load_entry_keys(*loads),
      std::make_shared<const LoadSource>(load_source(std::move(data), std::string(name))),
      chosen.note.empty() ? "" : std::string(name) + ": " + chosen.note};
}

}  // namespace

LoadSource load_source(const PortReflection& data, std::string name) {
  LoadSource source;
  source.name = std::move(name);
  source.port = data.port;
  source.frequency_hz = data.frequency_hz;
  if (!data.impedance_ohm.empty()) {
    source.impedance_ohm = data.impedance_ohm;
    return source;
  }
  source.impedance_ohm.reserve(data.gamma.size());
  for (std::size_t k = 0; k < data.gamma.size(); ++k)
    source.impedance_ohm.push_back(impedance_at(data, k));
  return source;
}

// The reflections become the impedances where they stand: a million
// frequencies need no second list.
LoadSource load_source(PortReflection&& data, std::string name) {
  // Each reflection is read before its impedance replaces it. Where the file gave impedances the
  // loop does not run, and those are moved instead.
  for (std::size_t k = 0; data.impedance_ohm.empty() && k < data.gamma.size(); ++k)
    data.gamma[k] = impedance_at(data, k);
  LoadSource source;
  source.name = std::move(name);
  source.port = data.port;
  source.frequency_hz = std::move(data.frequency_hz);
  source.impedance_ohm =
      data.impedance_ohm.empty() ? std::move(data.gamma) : std::move(data.impedance_ohm);
  return source;
}

Result<Measurement> read_measurement(const std::string& path, const MeasurementChoice& choice,
                                     int stop_fd, std::string* text) {
  auto data = read_touchstone_file(path, choice.port, stop_fd, text);
  if (!data) return Failure{data.error()};
  return measurement_of(std::move(*data), path, choice);
}

Result<Measurement> measurement_from_text(std::string_view text, std::string_view name,
                                          const MeasurementChoice& choice) {
  auto data = read_touchstone(text, name, choice.port);
  if (!data) return Failure{data.error()};
  return measurement_of(std::move(*data), name, choice);
}

}  // namespace host
