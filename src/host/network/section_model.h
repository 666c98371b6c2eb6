// The sections the calculator tells of (platform/design_notes.h) as ideal
// two-ports at any frequency, with the calculator's own constants: its pi
// (3.14159 as a float), 39.37 inches to the metre and the 1.2 of its
// electrical length (300 m/us for light). So a section's two-port at one
// of the table's frequencies gives the impedance the table shows there,
// within the float rounding of the calculator's arithmetic.
//
// One difference no two-port can express: the calculator's series line
// turns a reflection whose real part is negative by pi_value instead of pi
// on the way (see section_impedance). The impedance here includes it; the
// two-port is the ideal line.
#pragma once

#include <span>

#include "host/network/two_port.h"
#include "platform/design_notes.h"

namespace host {

// The calculator's pi, as it stores it.
inline constexpr double calculator_pi = static_cast<double>(3.14159f);

// The electrical length of a line or stub in the calculator's radians at
// `freq_mhz`: f / (39.37 vf) * 1.2 * len_in degrees (len_in = cm / 2.54),
// times pi_value / 180.
double electrical_length_rad(const platform::SectionNote& line, double freq_mhz);

// With f in MHz, L in uH and C in pF, in ohm, as the calculator works them
// out: a coil's reactance, and the size of a capacitor's (1 / (2 pi f C)).
double inductor_reactance_ohm(const platform::SectionNote& section, double freq_mhz);
double capacitor_reactance_ohm(const platform::SectionNote& section, double freq_mhz);

// The section between the transmitter side (port 1) and the load (port 2)
// at `freq_mhz`. Where the calculator's reactance or value is not finite
// there (C of 0, an exact resonance, a velocity factor of 0) or makes a
// short or an open that no chain matrix holds (a shunt L or R of 0, a
// transformer of ratio 0), some entry is not finite.
Abcd section_two_port(const platform::SectionNote& section, double freq_mhz);

// The impedance into the section with `z_load_ohm` behind it, as the
// calculator's table shows it: the two-port's, and for the series line the
// calculator's extra turn. Not finite where the two-port is not.
Complex section_impedance(const platform::SectionNote& section, double freq_mhz,
                          Complex z_load_ohm);

// The same through every section, `load_first` ordered from the load
// towards the transmitter, as the design record keeps them.
Complex design_impedance(std::span<const platform::SectionNote> load_first, double freq_mhz,
                         Complex z_load_ohm);

// The whole network between the transmitter (port 1) and the load.
Abcd design_two_port(std::span<const platform::SectionNote> load_first, double freq_mhz);

// The first section (from the load) whose two-port is not finite at
// `freq_mhz`, or -1 when all are.
int first_section_without_two_port(std::span<const platform::SectionNote> load_first,
                                   double freq_mhz);

}  // namespace host
