// The matching network alone as a Touchstone 1.1 two-port (S parameters
// against 50 ohm at the sweep's frequencies): port 1 faces the
// transmitter, port 2 the load, so that the network cascaded with the
// measurement (scikit-rf's network ** measurement) is the matched load, as
// VNA programs embed and de-embed it.
#pragma once

#include <string>
#include <vector>

#include "host/design/design_sweep.h"
#include "host/design/touchstone_writer.h"
#include "host/network/lossy_model.h"
#include "platform/design_notes.h"

namespace host {

// A frequency where a section has no two-port (a transformer of ratio 0,
// a shunt L of 0 uH, an exact resonance) is left out.
// With `lossy`, the lossy model's two-port.
OutputText network_touchstone(const DesignSweep& sweep,
                              const std::vector<platform::SectionNote>& load_first,
                              const std::vector<std::string>& description,
                              const PartLosses* lossy = nullptr);
// The same made into `sink` as it goes, a row a point.
Made network_touchstone(TextSink& sink, const DesignSweep& sweep,
                        const std::vector<platform::SectionNote>& load_first,
                        const std::vector<std::string>& description,
                        const PartLosses* lossy = nullptr);

}  // namespace host
