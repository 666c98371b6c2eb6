/*
 * Reads the whole file, parses it at the chosen port, picks the loads and turns them into menu
 * keys, giving up at the first step that fails. The keys, the source and the title's words all
 * come from that one reading.
 */
#include "host/window/dropped_file.h"

#include <filesystem>

#include "host/measurement/measurement.h"
#include "host/os/whole_file.h"
#include "host/text/shortest_text.h"
#include "host/touchstone/touchstone.h"

namespace host {

Result<DroppedMeasurement> read_dropped_measurement(const std::string& path,
                                                    const MeasurementChoice& choice, int stop_fd) {
  const auto file = read_whole_file(path, stop_fd);
  if (!file) return Failure{path + ": " + file.error()};
  TRY_ASSIGN(data, read_touchstone(file->text(), path, choice.port));
  // The loads are picked before *data is moved into the source below; the keys and the title's
  // words then need only them.
  TRY_ASSIGN(loads, measured_loads(*data, choice, path));
  DroppedMeasurement dropped;
  for (const platform::Key key : load_entry_keys(*loads)) dropped.inputs.emplace_back(key);
  // The sweep takes the reading's lists over.
  dropped.source = std::make_shared<const LoadSource>(
      load_source(std::move(*data), path, std::string(file->text())));
  dropped.words = std::filesystem::path(path).filename().string() + " port " +
                  std::to_string(choice.port) + " at ";
  for (std::size_t i = 0; i < loads->size(); ++i)
    dropped.words += (i ? ", " : "") + shortest_text((*loads)[i].freq_mhz);
  dropped.words += " MHz";
  return dropped;
}

}  // namespace host
