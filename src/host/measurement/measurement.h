// A measurement taken as the loads of a design: the keys that type the
// chosen frequencies' loads for the user, and the whole measurement behind
// them (every frequency, for the design's outputs).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/design_record.h"
#include "host/base/result.h"
#include "host/measurement/measured_loads.h"
#include "platform/keyboard.h"

namespace host {

struct Measurement {
  std::vector<platform::Key> keys;
  std::shared_ptr<const LoadSource> source;
  // For standard error, or empty: "name: " and why the table has fewer
  // than 15 rows, or which rows it shows alike (see chosen_frequencies).
  std::string note;
};

// The port at every frequency of `data`, from the file `name` as the user
// named it, whose bytes are `text` where they are kept. The second takes
// the lists of `data` over.
LoadSource load_source(const PortReflection& data, std::string name, std::string text = {});
LoadSource load_source(PortReflection&& data, std::string name, std::string text = {});

// The impedance of the port at every frequency of `source`, not finite
// where the file gives none (a reflection of exactly 1), against the port's
// impedance of each frequency where the file gives one.
std::vector<std::complex<double>> load_impedances(const LoadSource& source);

// The file at `path`, read once; `stop_fd` as for read_touchstone_file;
// `keep_text`: the source holds the file's bytes too, for a session that
// keeps them.
Result<Measurement> read_measurement(const std::string& path, const MeasurementChoice& choice,
                                     int stop_fd = -1, bool keep_text = false);
// The same for a file's text, named `name`.
Result<Measurement> measurement_from_text(std::string_view text, std::string_view name,
                                          const MeasurementChoice& choice);

}  // namespace host
