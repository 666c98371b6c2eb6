// What the calculator tells its host about the design it builds, so that the
// host can keep the design and write it out. Nothing the calculator shows,
// prints or computes depends on these calls.
#pragma once

namespace smith {

// New loads: points 1 to point_count as they are stored now.
void tell_loads_entered();
// The chosen section (section_choice) has computed its candidates with the
// values now in the state. The stub and the transformer also give the value
// they keep to themselves.
void tell_section_computed();
void tell_stub_computed(bool shorted);
void tell_transformer_computed(float ratio);
// The review kept the candidates, or dropped them.
void tell_results_kept();
void tell_results_dropped();
// The chart's normalising impedance (chart_z0) as it is stored now.
void tell_normalising_impedance();
// The chart is drawn: points 1 to point_count as new_r and new_x hold them,
// and the VSWR circle.
void tell_chart_drawn();

}  // namespace smith
