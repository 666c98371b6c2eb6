// The sections with real parts: a coil of quality Q has the series
// resistance X / Q, a capacitor the series resistance |X| / Q, and a line
// or stub on a real cable the cable's matched loss over its length. The
// lines keep the impedance, velocity factor and length the calculator
// worked with (its electrical length too), so without loss every section
// is the ideal one of section_model. Resistors and the transformer are
// ideal. Pure maths.
#pragma once

#include <limits>
#include <optional>
#include <span>

#include "host/network/cables.h"
#include "host/network/two_port.h"
#include "platform/design_notes.h"

namespace host {

struct PartLosses {
  double coil_q = 200;
  double cap_q = 1000;
  std::optional<Cable> cable;  // none: lossless lines
};

// Parts of no loss at all: the calculator's ideal model.
inline PartLosses ideal_parts() {
  return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), {}};
}

// A section's parts at one frequency, with their loss.
struct LossyParts {
  // Where the section sits: an impedance in series towards the load, one
  // across the ports, a line in series, a stub across, a transformer.
  enum class Place { series, shunt, line, stub, transformer } place = Place::series;
  // Of a series or shunt arm: one part, or a coil and a capacitor in
  // series or in parallel.
  enum class Pair { single, in_series, in_parallel } pair = Pair::single;
  char single = 'C';  // 'C', 'L' or 'R': the part of a single arm
  Complex z_coil{0}, z_cap{0}, z_resistor{0};
  // Lines and stubs: the characteristic impedance and gamma times length.
  double line_z0_ohm = 0;
  Complex gamma_length{0};
  bool shorted = false;  // stub
  double ratio = 1;      // transformer

  // The impedance of a series or shunt arm, or of a stub into its input.
  Complex arm_ohm() const;
};

LossyParts lossy_parts(const platform::SectionNote& section, double freq_mhz,
                       const PartLosses& losses);

// A lossless or lossy line of real characteristic impedance: cosh, Zc sinh,
// sinh / Zc, cosh of gamma times length.
Abcd line_two_port(double z0_ohm, Complex gamma_length);

Abcd lossy_section_two_port(const platform::SectionNote& section, double freq_mhz,
                            const PartLosses& losses);

// The whole network between the transmitter (port 1) and the load,
// `load_first` ordered from the load as the design record keeps them.
Abcd lossy_design_two_port(std::span<const platform::SectionNote> load_first, double freq_mhz,
                           const PartLosses& losses);

// The impedance into the network with `z_load_ohm` behind it.
Complex lossy_design_impedance(std::span<const platform::SectionNote> load_first, double freq_mhz,
                               Complex z_load_ohm, const PartLosses& losses);

}  // namespace host
