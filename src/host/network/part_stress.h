// What the parts of a network stand at a power: with P watts entering the
// network at the transmitter's side, each capacitor's peak voltage, each
// coil's rms current and the power each part turns into heat, walking the
// ladder from the transmitter towards the load; the loss of the whole
// network is 10 log10(P_in / P_load), so a mismatch at the input is not
// counted as loss. Pure maths.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "host/network/lossy_model.h"
#include "host/network/reflection.h"

namespace host {

struct PartStress {
  std::size_t section = 0;  // its index, load first
  char part = 'C';          // 'C', 'L', 'R', or 'T' for a line or stub
  double peak_volts = 0;    // across it, the highest along a line
  double rms_amps = 0;      // through it, the highest along a line
  double loss_w = 0;        // turned into heat in it
  // A line in series: its SWR against its own impedance at the load's end
  // and at the transmitter's; 0 for any other part.
  double swr_load_end = 0;
  double swr_input_end = 0;
};

struct NetworkStress {
  std::vector<PartStress> parts;  // load first, as the sections
  Complex input_ohm{0};           // into the network
  double input_w = 0, load_w = 0, loss_w = 0, loss_db = 0;
};

// Not finite where the network has no finite impedance or none with a
// positive resistance at its input (no power can enter it).
NetworkStress network_stress(std::span<const platform::SectionNote> load_first, double freq_mhz,
                             Complex z_load_ohm, double power_w, const PartLosses& losses);

}  // namespace host
