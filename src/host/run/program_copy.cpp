/*
 * Copies the calculator's record and the screen into one value and puts them back, clearing the
 * key buffer last; the copy's place is carried along but not used here.
 */
#include "host/run/program_copy.h"

#include "menu/calculator_record.h"
#include "platform/keyboard.h"

namespace host {

ProgramCopy copy_program(
    platform::WaitPlace place,
    std::span<const std::shared_ptr<const platform::PixelPlane>> earlier_pixels) {
  return {std::make_shared<const smith::CalculatorRecord>(smith::save_record()),
          platform::copy_screen(earlier_pixels), place};
}

void restore_program(const ProgramCopy& copy) {
  smith::restore_record(*copy.record);
  platform::restore_screen(copy.screen);
  platform::clear_keys();
}

}  // namespace host
