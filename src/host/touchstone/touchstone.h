// Touchstone files (.s1p, .s2p, ... and version 2 .ts): the reflection of
// one port of a measured or simulated network, frequency by frequency.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/result.h"

namespace host {

// The reflection coefficient S_NN of port N against that port's reference
// impedance, and for Z and Y data the impedance itself.
struct PortReflection {
  std::vector<double> frequency_hz;         // strictly increasing
  std::vector<std::complex<double>> gamma;  // one per frequency, finite
  std::vector<std::uint64_t> line;          // where each frequency's data starts
  // Z and Y data: the impedance at each frequency as the file gives it, in
  // ohm (not finite for an admittance of 0); empty for S data.
  std::vector<std::complex<double>> impedance_ohm;
  // The port's reference at each frequency, from the "! Port Impedance"
  // comments that HFSS writes after each frequency; empty without them,
  // and then reference_ohm holds at every frequency.
  std::vector<std::complex<double>> port_impedance_ohm;
  double reference_ohm = 50;
  int port = 1;
  int port_count = 1;
};

// Reads the text of a Touchstone file of version 1.x or 2.x. `name` is the
// file's name: it begins every message ("name:line: what is wrong") and,
// without a [Number of Ports], its .sNp ending gives the number of ports.
// S data of any number of ports; Z and Y data of one port.
Result<PortReflection> read_touchstone(std::string_view text, std::string_view name, int port = 1);

// The same for a file, read through a buffer a run of lines at a time (see
// FileLines, which `stop_fd` is given to); messages name it by `path`.
// `text`, where given, receives the file's text as well.
Result<PortReflection> read_touchstone_file(const std::string& path, int port = 1, int stop_fd = -1,
                                            std::string* text = nullptr);

}  // namespace host
