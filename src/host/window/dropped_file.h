// A measurement file dropped on the window: read with the command line's
// choice (--port and --at) or the defaults, as --load reads its file, and
// turned into the keys of the load entry that the window types for the user.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/base/result.h"
#include "host/keys/input.h"
#include "host/measurement/measured_loads.h"
#include "host/session/kept_session.h"

namespace host {

struct DroppedMeasurement {
  std::vector<Input> inputs;  // the load entry's keys, from the main menu
  // Every frequency and the file's text, for the design's files and the
  // kept session.
  std::shared_ptr<const LoadSource> source;
  // What was taken, for the title: "antenna.s1p port 1 at 7, 7.1 MHz".
  std::string words;
};

// Fails with the reason, the file named. `stop_fd` as for read_whole_file.
Result<DroppedMeasurement> read_dropped_measurement(const std::string& path,
                                                    const MeasurementChoice& choice, int stop_fd);

}  // namespace host
