/*
 * Builds the one-line status from whichever fields are set, joined by " | " in a fixed order; the
 * window title is the same line behind the program's name.
 */
#include "host/run/status_line.h"

namespace host {

std::string status_line(const HostStatus& status) {
  // The printer part is always there, so each later part can begin with its separator; a fault
  // takes the destination's place.
  std::string line = status.printer_fault.empty() ? "printer: " + status.printer
                                                  : "printer fault: " + status.printer_fault;
  if (!status.picture.empty()) line += " | picture: " + status.picture;
  if (!status.loaded.empty()) line += " | loaded: " + status.loaded;
  if (!status.design.empty()) line += " | design: " + status.design;
  if (!status.design_fault.empty()) line += " | " + status.design_fault;
  if (!status.tuned.empty()) line += " | tuned: " + status.tuned;
  if (status.ended) line += " | run ended: Ctrl+Z to go back";
  if (status.undo_steps > 0) line += " | undo " + std::to_string(status.undo_steps);
  if (status.redo_steps > 0) line += " | redo " + std::to_string(status.redo_steps);
  if (!status.warning.empty()) line += " | " + status.warning;
  return line;
}

std::string window_title(const HostStatus& status) { return "smithcalc - " + status_line(status); }

}  // namespace host
