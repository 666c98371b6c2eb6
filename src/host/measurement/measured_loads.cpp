/*
 * Turns a port's measured table into the loads at chosen frequencies, and those into the key
 * presses that enter them. The path runs from the chosen frequencies through a lookup that
 * brackets each one in the table, interpolates between neighbours and checks that the numbers fit
 * a float, to the typed keys. One unusable frequency fails the whole lookup, with a message that
 * begins with the name and the line of the data concerned. The parser of a typed frequency list
 * stands apart from that path and works in MHz, while the lookup works in Hz.
 */
#include "host/measurement/measured_loads.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <optional>

#include "host/keys/key_table.h"
#include "host/network/reflection.h"
#include "host/text/decimal_number.h"

namespace host {
namespace {

std::string mhz_text(double hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g MHz", hz / 1e6);
  return text;
}

std::string ohm_text(std::complex<double> z) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g%+.10gj ohm", z.real(), z.imag());
  return text;
}

std::string failure_at(std::string_view name, std::uint64_t line, const std::string& what) {
  return std::string(name) + ":" + std::to_string(line) + ": " + what;
}

// Tested on the double before any cast, because converting a value outside float's range is
// undefined. NaN and infinity fail too.
bool fits_float(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// The port's reference at measured frequency `at`, or between it and the
// next, `t` of the way.
std::complex<double> reference_at(const PortReflection& data, std::size_t at, double t) {
  if (data.port_impedance_ohm.empty()) return data.reference_ohm;
  const std::vector<std::complex<double>>& z0 = data.port_impedance_ohm;
  // At t == 0 the next entry is not read, since `at` may be the last one.
  return t == 0 ? z0[at] : z0[at] + t * (z0[at + 1] - z0[at]);
}

}  // namespace

Result<std::vector<MeasuredLoad>> measured_loads_at(const PortReflection& data,
                                                    const std::vector<double>& chosen_hz,
                                                    std::string_view name) {
  const std::vector<double>& measured = data.frequency_hz;
  std::vector<MeasuredLoad> loads;
  for (const double hz : chosen_hz) {
    // Written as a negation so that NaN is refused here as well. front() and back() need at least
    // one measured frequency.
    if (!(hz >= measured.front()))
      return Failure{failure_at(
          name, data.line.front(),
          mhz_text(hz) + " is below the first measured frequency, " + mhz_text(measured.front()))};
    if (!(hz <= measured.back()))
      return Failure{failure_at(
          name, data.line.back(),
          mhz_text(hz) + " is above the last measured frequency, " + mhz_text(measured.back()))};
    // The measured frequency at or below hz, and the one above it.
    const auto above = std::upper_bound(measured.begin(), measured.end(), hz);
    // upper_bound finds the first entry greater than hz, so the table must ascend; the range
    // checks above keep the subtraction from going below 0. With 7.0, 7.1 and 7.2 MHz measured,
    // 7.1 gives index 2 less 1, which is 1, and 7.2 gives end() less 1, the last entry.
    const auto at = static_cast<std::size_t>(above - measured.begin()) - 1;
    const std::uint64_t line = data.line[at];
    std::optional<std::complex<double>> z;
    if (hz == measured[at] && !data.impedance_ohm.empty()) {
      z = data.impedance_ohm[at];
    } else {
      // 7.05 between 7.0 and 7.2 gives t = 0.25. An exact hit takes 0 without touching at + 1,
      // which does not exist for the last entry; any other hz lies below back(), so at + 1 is
      // valid.
      const double t =
          hz == measured[at] ? 0 : (hz - measured[at]) / (measured[at + 1] - measured[at]);
      std::complex<double> gamma = data.gamma[at];
      if (t != 0) gamma += t * (data.gamma[at + 1] - data.gamma[at]);
      z = impedance_of_reflection(gamma, reference_at(data, at, t));
      // With given impedances an exact hit took the branch above, so hz lies between two entries
      // here and at + 1 can be read for the message.
      if (!z && !data.impedance_ohm.empty())
        return Failure{failure_at(name, line,
                                  "the impedances " + ohm_text(data.impedance_ohm[at]) + " and " +
                                      ohm_text(data.impedance_ohm[at + 1]) + " of lines " +
                                      std::to_string(line) + " and " +
                                      std::to_string(data.line[at + 1]) +
                                      " are too large to interpolate at " + mhz_text(hz))};
      if (!z && gamma == 1.0)
        return Failure{failure_at(name, line,
                                  s_parameter_name(data.port, data.port) + " is exactly 1 at " +
                                      mhz_text(hz) + ": no finite impedance")};
    }
    // The empty case must come first, as the other two tests dereference z. It also catches a
    // failed conversion that neither message above covered.
    if (!z || !fits_float(z->real()) || !fits_float(z->imag()))
      return Failure{failure_at(
          name, line, "the impedance at " + mhz_text(hz) + " is too large for the calculator")};
    if (!fits_float(hz / 1e6))
      return Failure{
          failure_at(name, line, mhz_text(hz) + " is too large a frequency for the calculator")};
    loads.push_back({static_cast<float>(hz / 1e6), static_cast<float>(z->real()),
                     static_cast<float>(z->imag())});
  }
  return loads;
}

Result<std::vector<MeasuredLoad>> measured_loads(const PortReflection& data,
                                                 const MeasurementChoice& choice,
                                                 std::string_view name) {
  // Only the frequencies are passed on and the note is dropped; a caller that needs the note makes
  // the two calls itself, as measurement_of does.
  return measured_loads_at(data, chosen_frequencies(data, choice).hz, name);
}

std::vector<platform::Key> load_entry_keys(const std::vector<MeasuredLoad>& loads) {
  std::vector<platform::Key> keys;
  // Room for C, a count of two digits and Return, then 16 keys for each of three numbers per load.
  // It is only a capacity, so longer texts still fit.
  keys.reserve(4 + loads.size() * 3 * 16);
  const auto type_line = [&keys](const std::string& text) {
    for (const char c : text) keys.push_back(key_codes::chr(static_cast<unsigned char>(c)));
    keys.push_back(key_codes::chr(13));  // Return
  };
  // C gets no Return after it, unlike the count and the numbers.
  keys.push_back(key_codes::chr('C'));
  type_line(std::to_string(loads.size()));
  for (const MeasuredLoad& load : loads) {
    type_line(shortest_text(load.freq_mhz));
    type_line(shortest_text(load.r_ohm));
    type_line(shortest_text(load.x_ohm));
  }
  return keys;
}

Result<std::vector<double>> parse_frequency_list(std::string_view text) {
  std::vector<double> mhz;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const auto value = read_decimal(item);
    // The negated test refuses NaN along with zero and negative values.
    if (!value || !(*value > 0))
      return Failure{"'" + std::string(item) + "' is not a frequency in MHz"};
    mhz.push_back(*value);
    // Checked after the push, so the fifteenth value passes and the sixteenth fails.
    if (mhz.size() > static_cast<std::size_t>(most_measured_loads))
      return Failure{"more than " + std::to_string(most_measured_loads) + " frequencies"};
    if (comma == std::string_view::npos) return mhz;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace host
