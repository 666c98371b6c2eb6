/*
 * Packs the calculator's shared state into notes and passes them to the platform's host. Values
 * are read at the moment of the call, so callers must store their inputs and results first.
 */
#include "services/design_notes.h"

#include <vector>

#include "platform/design_notes.h"
#include "platform/host.h"
#include "state/program_state.h"

namespace smith {
namespace {

platform::SectionNote section_note() {
  platform::SectionNote note;
  // The cast carries the menu choice over by number, so SectionKind's numbering must match the
  // slots of section_choice.
  note.kind = static_cast<platform::SectionKind>(slot(state.section_choice));
  // Values are copied whatever the kind, so a capacitor's note also carries the last inductance
  // entered.
  note.c_pf = state.last_c_pf;
  note.l_uh = state.last_l_uh;
  note.r_ohm = state.last_r_ohm;
  note.line_z0_ohm = state.line_z0;
  note.line_vf = state.line_vf;
  note.line_len_cm = state.line_len;
  return note;
}

// The points a loop over them covers, without moving point_index, with
// the impedances of `r` and `x`.
std::vector<platform::LoadPoint> points_of(const float* r, const float* x) {
  std::vector<platform::LoadPoint> points;
  // Points count from 1; a point_count below 1 gives an empty list, and point_slots caps a large
  // one.
  for (int i = 1; i < point_slots && double(i) <= state.point_count; ++i)
    points.push_back({state.freq[i], r[i], x[i]});
  return points;
}

}  // namespace

void tell_loads_entered() { platform::host().loads_entered(points_of(state.load_r, state.load_x)); }

void tell_section_computed() { platform::host().section_computed(section_note()); }

void tell_stub_computed(bool shorted) {
  platform::SectionNote note = section_note();
  note.shorted_stub = shorted;
  platform::host().section_computed(note);
}

void tell_transformer_computed(float ratio) {
  platform::SectionNote note = section_note();
  // Already inverted for step down: 4 typed with D arrives as 0.25.
  note.transform_ratio = ratio;
  platform::host().section_computed(note);
}

void tell_results_kept() { platform::host().results_kept(); }

void tell_results_dropped() { platform::host().results_dropped(); }

void tell_normalising_impedance() { platform::host().normalising_impedance_set(state.chart_z0); }

void tell_chart_drawn() {
  platform::host().chart_drawn({points_of(state.new_r, state.new_x), state.vswr_value});
}

}  // namespace smith
