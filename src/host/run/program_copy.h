// The whole calculator at a wait of its main menu, kept so that an undo
// can start from there instead of from launch. At that wait the program is
// its globals and nothing else: main_menu holds no state across its loop,
// and the key buffer is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/chart_values.h"
#include "platform/screen.h"
#include "services/graphics.h"
#include "state/program_state.h"

namespace host {

struct ProgramCopy {
  smith::ProgramState state;
  smith::ChartValues chart;
  smith::PixelPosition pixel;
  smith::PixelPosition last_point;
  int colour = 0;
  // The framebuffer, shared between copies that hold the same pixels (the
  // menu's screen rarely changes); chars, cursor and the rest apart.
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
  std::uint8_t chars[platform::text_rows][platform::text_columns] = {};
  int cursor_column = 0;
  int cursor_row = 0;
  bool cursor_visible = false;
};

// The program stands at the wait of its main menu: the screen and the
// registers are what the menu's loop leaves there.
bool at_main_menu_wait();

// `frames` holds the framebuffers of earlier copies; one equal to the
// screen's is shared, else the screen's is added.
ProgramCopy copy_program(std::vector<std::shared_ptr<const std::vector<std::uint8_t>>>& frames);
// Everything back as copied but the screen's generation, which moves on so
// that a host sees a new picture.
void restore_program(const ProgramCopy& copy);

}  // namespace host
