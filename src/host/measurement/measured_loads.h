// A measurement as the load entry of menu choice C: the frequencies to
// type, the impedance at each, and the keys that type them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/base/result.h"
#include "host/text/shortest_text.h"
#include "host/touchstone/touchstone.h"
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
// picked, or none for the file's own when it has at most 15, else 15
// round ones inside its sweep.
struct MeasurementChoice {
  int port = 1;
  std::vector<double> at_mhz;
};

// What the note says picks other frequencies: the command line's words,
// which the page puts in its own.
inline constexpr std::string_view other_frequencies_hint = "(--at picks others)";

struct FrequencyChoice {
  std::vector<double> hz;
  // For standard error, or empty: why there are fewer than 15, and which
  // frequencies the result table shows alike.
  std::string note;
};

// The frequencies in Hz that `choice` picks from `data`. The round ones
// are the multiples of the largest step of 0.1, 0.2, 0.5, 1, 2, 5 ... MHz
// of which 15 lie in the sweep, the 15 in its middle; a sweep too narrow
// for 15 multiples of 0.1 MHz gives those it holds (or its first
// frequency, when it holds none).
FrequencyChoice chosen_frequencies(const PortReflection& data, const MeasurementChoice& choice);

// A frequency in MHz as the result table shows it: one decimal, seven
// characters, asterisks when it does not fit.
std::string table_frequency_text(float mhz);

// The impedance at each chosen frequency: where the file has that
// frequency, its own impedance (Z and Y data as they are); between two, from
// the reflection interpolated linearly in its real and imaginary parts
// (and the port impedance with it), as scikit-rf does. `name` begins the
// messages.
Result<std::vector<MeasuredLoad>> measured_loads(const PortReflection& data,
                                                 const MeasurementChoice& choice,
                                                 std::string_view name);
// The same at frequencies already chosen (chosen_frequencies' hz).
Result<std::vector<MeasuredLoad>> measured_loads_at(const PortReflection& data,
                                                    const std::vector<double>& chosen_hz,
                                                    std::string_view name);

// The keys that give the calculator these loads from its main menu: C, the
// count, then frequency, resistance and reactance of each, each number its
// shortest text and Return.
std::vector<platform::Key> load_entry_keys(const std::vector<MeasuredLoad>& loads);

// "7.0,7.1,7.2": one to 15 frequencies in MHz, each greater than 0.
Result<std::vector<double>> parse_frequency_list(std::string_view text);

}  // namespace host
