// What the platform layer needs from whoever runs it (window, headless,
// browser, or a test).
#pragma once

#include <span>
#include <string_view>

#include "platform/design_notes.h"
#include "platform/keyboard.h"

namespace platform {

class Host {
 public:
  virtual ~Host() = default;
  // Called at every wait before a key is taken. Returns once the key buffer
  // holds a key, or ends the run (end_run) when no key will ever come.
  virtual void wait_for_input(WaitKind kind, WaitPlace place) = 0;
  // One complete printer line, CR LF included.
  virtual void printer_output(std::string_view bytes) = 0;
  virtual void bell() = 0;

  // The design, as the calculator tells it (design_notes.h).
  virtual void loads_entered(std::span<const LoadPoint>) {}
  virtual void section_computed(const SectionNote&) {}
  virtual void results_kept() {}
  virtual void results_dropped() {}
  // The impedance the chart and the SWR are normalised to, as stored: at
  // the start and whenever it is entered.
  virtual void normalising_impedance_set(float /*ohm*/) {}
  // The Smith chart is on the screen, until the next key.
  virtual void chart_drawn(const ChartNote&) {}
};

// The host in charge; set by the host before the program starts.
void set_host(Host* host);
Host& host();

// Thrown by end_run to unwind the program back to its host.
struct RunEnded {
  int status = 0;
};

[[noreturn]] void end_run(int status);

// Exit statuses shared by all hosts.
inline constexpr int exit_ok = 0;
inline constexpr int exit_screen_failed = 1;
inline constexpr int exit_usage = 2;
inline constexpr int exit_script_ended = 3;
inline constexpr int exit_break = 130;

// Back to the state of a new run: screen, keys, host untouched.
void reset();

}  // namespace platform
