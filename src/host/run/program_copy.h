// The whole program at the wait of a menu, kept so that an undo can start
// from there instead of from launch: the calculator's record and the screen,
// by value, and which menu waits. No operation holds anything of its own at
// such a wait, and the key buffer is empty. The record is held behind a
// pointer so that the rooms above this one, which hold copies through the
// undo session, need not see the calculator.
#pragma once

#include <memory>
#include <span>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace smith {
struct CalculatorRecord;
}

namespace host {

struct ProgramCopy {
  std::shared_ptr<const smith::CalculatorRecord> record;  // never changed once taken
  platform::ScreenCopy screen;
  platform::WaitPlace place = platform::WaitPlace::main_menu;
};

// `earlier_pixels`: those of recent copies, shared where equal.
ProgramCopy copy_program(
    platform::WaitPlace place,
    std::span<const std::shared_ptr<const platform::PixelPlane>> earlier_pixels);
// Everything back as copied, the key buffer empty.
void restore_program(const ProgramCopy& copy);

}  // namespace host
