// The window host: SDL2 window, keyboard, bell through the sound device.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/design/design_outputs.h"
#include "host/match/match_finder.h"
#include "host/measurement/measured_loads.h"
#include "host/run/typed_ahead.h"
#include "host/session/kept_session.h"

namespace host {

// What the window takes from the command line.
struct WindowSettings {
  // Whole-number zoom of the 640x480 screen; 0: the largest whose window
  // fits the display's usable area.
  int scale = 0;
  std::string printer_path;
  std::string record_path;  // empty: no recording
  DesignPaths design;       // the design's files, each empty when not written
  std::string history_dir;  // where the session is kept as it goes; empty: nothing is kept
  // The earlier session taken up (--resume): replayed unseen, before the
  // window opens, to where it stood.
  std::shared_ptr<const KeptSession> resumed;
  std::optional<KeptMeasurement> loaded;  // the measurement of --load, kept with the session
  MeasurementChoice drop_choice;          // --port and --at, for a file dropped on the window
  // The match finder of F2 and --suggestions; its band, power and losses
  // are the readout's too.
  FinderSettings finder;
  std::string suggestions_path;  // --suggestions; empty: none written
};

// Runs the program in a window; returns the exit status.
int run_window(const WindowSettings& settings, const TypedAhead& typed);

}  // namespace host
