// The whole program at the wait of a menu, kept so that an undo can start
// from there instead of from launch: the calculator's record and the screen,
// by value, and which menu waits. No operation holds anything of its own at
// such a wait, and the key buffer is empty.
#pragma once

#include <memory>
#include <span>

#include "menu/calculator_record.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace host {

struct ProgramCopy {
  smith::CalculatorRecord record;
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
