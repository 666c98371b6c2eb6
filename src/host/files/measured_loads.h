// A measurement as the load entry of menu choice C: the frequencies to
// type, the impedance at each, and the keys that type them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/files/shortest_text.h"
#include "host/files/touchstone.h"
#include "host/run/result.h"
#include "platform/keyboard.h"

namespace host {

// The load entry takes at most this many points.
inline constexpr int most_measured_loads = 15;

struct MeasuredLoad {
  float freq_mhz;
  float r_ohm;
  float x_ohm;
};

// What to read from a file: the port, and the frequencies (MHz) the user
// picked, or none for all of the file's (at most 15) or 15 spread evenly
// from the first to the last.
struct MeasurementChoice {
  int port = 1;
  std::vector<double> at_mhz;
};

// The frequencies in Hz that `choice` picks from `data`.
std::vector<double> chosen_frequencies(const PortReflection& data, const MeasurementChoice& choice);

// The impedance at each chosen frequency: where the file has that
// frequency, its own impedance (Z and Y data as they are); between two, from
// the reflection interpolated linearly in its real and imaginary parts, as
// scikit-rf does. `name` begins the messages.
Result<std::vector<MeasuredLoad>> measured_loads(const PortReflection& data,
                                                 const MeasurementChoice& choice,
                                                 std::string_view name);

// The keys that give the calculator these loads from its main menu: C, the
// count, then frequency, resistance and reactance of each, each number its
// shortest text and Return.
std::vector<platform::Key> load_entry_keys(const std::vector<MeasuredLoad>& loads);

// The file at `path` read and turned into those keys; nothing on failure.
// `stop_fd` as for read_whole_file.
Result<std::vector<platform::Key>> measurement_keys(const std::string& path,
                                                    const MeasurementChoice& choice,
                                                    int stop_fd = -1);
// The same for a file's text, named `name` in the messages.
Result<std::vector<platform::Key>> measurement_keys_from_text(std::string_view text,
                                                              std::string_view name,
                                                              const MeasurementChoice& choice);

// "7.0,7.1,7.2": one to 15 frequencies in MHz, each greater than 0.
Result<std::vector<double>> parse_frequency_list(std::string_view text);

}  // namespace host
