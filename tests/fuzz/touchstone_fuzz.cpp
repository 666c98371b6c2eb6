// Touchstone files from arbitrary bytes; the first byte picks the name's
// ending (which gives the number of ports of a version 1 file) in its low
// two bits and the port, 1 to 64, in the rest.
//
// Checked: the reader and the load entry never fail; the text read a line
// at a time gives what it gives read whole; a file read has
// frequencies that increase, finite reflections and the lines they came
// from in order; each load is a finite float whose text reads back to it;
// a refusal is one line that begins with the file's name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "host/measurement/measured_loads.h"
#include "host/measurement/measurement.h"
#include "host/touchstone/touchstone.h"
#include "host/touchstone/touchstone_reader.h"

namespace {

void check_refusal(const std::string& message, std::string_view name) {
  FUZZ_CHECK(message.starts_with(std::string(name) + ":"), "%s", message.c_str());
  FUZZ_CHECK(message.find('\n') == std::string::npos, "%s", message.c_str());
  FUZZ_CHECK(message.size() < 400, "%s", message.c_str());
}

template <typename T>
bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The text read a line at a time, as a file is read in runs of lines:
// the same refusal, or the same lists.
void check_in_lines(std::string_view text, std::string_view name, int port,
                    const host::Result<host::PortReflection>& whole) {
  host::touchstone::Reader reader(name, port, text.size());
  bool ok = true;
  for (std::size_t start = 0; ok;) {
    const std::size_t end = text.find('\n', start);
    ok = reader.take(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  ok = ok && reader.finish();
  FUZZ_CHECK(ok == whole.ok(), "in lines: %s", ok ? whole.error().c_str() : reader.error.c_str());
  if (!ok) {
    FUZZ_CHECK(reader.error == whole.error(), "%s | %s", reader.error.c_str(),
               whole.error().c_str());
    return;
  }
  const host::PortReflection& r = reader.result;
  FUZZ_CHECK(same_bits(r.frequency_hz, whole->frequency_hz) && same_bits(r.gamma, whole->gamma) &&
                 same_bits(r.line, whole->line) &&
                 same_bits(r.impedance_ohm, whole->impedance_ohm) &&
                 same_bits(r.port_impedance_ohm, whole->port_impedance_ohm) &&
                 r.reference_ohm == whole->reference_ohm && r.port_count == whole->port_count,
             "in lines: other lists");
}

void check_text(float value) {
  const std::string text = host::shortest_text(value);
  FUZZ_CHECK(!text.empty() && std::strtof(text.c_str(), nullptr) == value, "%s", text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr const char* names[] = {"f.s1p", "f.s2p", "f.s3p", "f.ts"};
  const std::string_view name = names[data[0] & 3];
  const int port = 1 + (data[0] >> 2);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto read = host::read_touchstone(text, name, port);
  check_in_lines(text, name, port, read);
  if (!read) {
    check_refusal(read.error(), name);
    return 0;
  }
  const host::PortReflection& file = *read;
  FUZZ_CHECK(!file.frequency_hz.empty(), "no frequencies");
  FUZZ_CHECK(
      file.gamma.size() == file.frequency_hz.size() && file.line.size() == file.frequency_hz.size(),
      "sizes");
  FUZZ_CHECK(file.reference_ohm > 0 && std::isfinite(file.reference_ohm), "reference");
  FUZZ_CHECK(file.port == port && port <= file.port_count, "port");
  FUZZ_CHECK(file.impedance_ohm.empty() || file.impedance_ohm.size() == file.frequency_hz.size(),
             "impedances");
  FUZZ_CHECK(
      file.port_impedance_ohm.empty() || file.port_impedance_ohm.size() == file.frequency_hz.size(),
      "port impedances");
  for (const auto& z0 : file.port_impedance_ohm)
    FUZZ_CHECK(z0.real() > 0 && std::isfinite(z0.real()) && std::isfinite(z0.imag()),
               "port impedance");
  for (std::size_t i = 0; i < file.frequency_hz.size(); ++i) {
    FUZZ_CHECK(std::isfinite(file.frequency_hz[i]), "frequency");
    FUZZ_CHECK(std::isfinite(file.gamma[i].real()) && std::isfinite(file.gamma[i].imag()), "gamma");
    if (i > 0) {
      FUZZ_CHECK(file.frequency_hz[i] > file.frequency_hz[i - 1], "order");
      FUZZ_CHECK(file.line[i] > file.line[i - 1], "lines");
    }
  }

  const auto loads = host::measured_loads(file, {}, name);
  if (!loads) {
    check_refusal(loads.error(), name);
    return 0;
  }
  FUZZ_CHECK(!loads->empty() && loads->size() <= 15, "count");
  // The frequencies typed lie in the sweep, in order.
  const host::FrequencyChoice chosen = host::chosen_frequencies(file, {});
  FUZZ_CHECK(chosen.hz.size() == loads->size(), "chosen");
  for (std::size_t i = 0; i < chosen.hz.size(); ++i) {
    FUZZ_CHECK(
        chosen.hz[i] >= file.frequency_hz.front() && chosen.hz[i] <= file.frequency_hz.back(),
        "inside");
    if (i > 0) FUZZ_CHECK(chosen.hz[i] >= chosen.hz[i - 1], "in order");
  }
  for (const host::MeasuredLoad& load : *loads) {
    for (const float value : {load.freq_mhz, load.r_ohm, load.x_ohm}) {
      FUZZ_CHECK(std::isfinite(value), "load");
      check_text(value);
    }
  }
  const auto measured = host::measurement_from_text(text, name, {port, {}});
  FUZZ_CHECK(measured.ok(), "%s", measured.ok() ? "" : measured.error().c_str());
  if (!measured->note.empty()) check_refusal(measured->note, name);
  FUZZ_CHECK(measured->source->frequency_hz == file.frequency_hz &&
                 host::load_impedances(*measured->source).size() == file.frequency_hz.size(),
             "source");
  return 0;
}
