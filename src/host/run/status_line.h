// What the host tells the user about itself: where printed lines go, the
// last picture saved, how far undo has gone. The window puts it in its
// title, the browser page in the line under the screen.
#pragma once

#include <cstddef>
#include <string>

namespace host {

struct HostStatus {
  std::string printer;         // where printed lines go
  std::string printer_fault;   // why the printer took no line; empty while it works
  std::string picture;         // the last picture saved by Print Screen, in full
  std::string loaded;          // the last file dropped: its name, port and frequencies
  std::string design;          // where Ctrl+S saved the design last, in full
  std::string design_fault;    // why the last Ctrl+S saved nothing; empty when it saved
  std::string tuned;           // the part Up and Down tuned last, as the parts list words it
  std::size_t undo_steps = 0;  // the steps undo can take back
  std::size_t redo_steps = 0;  // the steps redo can put back
  bool ended = false;          // the run has ended, and an undo can take the end back
  std::string warning;         // the last output other than the printer that failed
};

// "printer: printer.txt | picture: /home/a/smithcalc-0001.png |
// loaded: antenna.s1p port 1 at 7, 7.1 MHz | design:
// /home/a/smithcalc-design-0001.s1p, .s2p, .cir, .svg | undo 3 | redo 1"
std::string status_line(const HostStatus& status);

// The window's title: the program's name, then the status line.
std::string window_title(const HostStatus& status);

}  // namespace host
