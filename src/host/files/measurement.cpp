#include "host/files/measurement.h"

#include <cmath>

#include "host/network/reflection.h"

namespace host {
namespace {

Result<Measurement> measurement_of(const PortReflection& data, std::string_view name,
                                   const MeasurementChoice& choice) {
  const FrequencyChoice chosen = chosen_frequencies(data, choice);
  const auto loads = measured_loads(data, choice, name);
  if (!loads) return Failure{loads.error()};
  return Measurement{load_entry_keys(*loads),
                     std::make_shared<const LoadSource>(load_source(data, std::string(name))),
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
  for (const Complex gamma : data.gamma)
    source.impedance_ohm.push_back(
        impedance_of_reflection(gamma, data.reference_ohm).value_or(Complex(NAN, NAN)));
  return source;
}

Result<Measurement> read_measurement(const std::string& path, const MeasurementChoice& choice,
                                     int stop_fd) {
  const auto data = read_touchstone_file(path, choice.port, stop_fd);
  if (!data) return Failure{data.error()};
  return measurement_of(*data, path, choice);
}

Result<Measurement> measurement_from_text(std::string_view text, std::string_view name,
                                          const MeasurementChoice& choice) {
  const auto data = read_touchstone(text, name, choice.port);
  if (!data) return Failure{data.error()};
  return measurement_of(*data, name, choice);
}

}  // namespace host
