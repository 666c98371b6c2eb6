#include "host/run/program_copy.h"

#include <algorithm>
#include <cstring>

#include "host/run/screen_text.h"
#include "platform/keyboard.h"
#include "services/text_screen.h"

namespace host {

bool at_main_menu_wait() {
  // The screen alone could be mimicked by a dialogue that waits on it; the
  // registers are as the menu's last drawing left them.
  const smith::ProgramState& s = smith::state;
  return main_menu_shown() && s.text_reg == "Choice (A-K): " && s.h_pos == 4 && s.v_pos == 18 &&
         !platform::key_waiting();
}

ProgramCopy copy_program(std::vector<std::shared_ptr<const std::vector<std::uint8_t>>>& frames) {
  const platform::Screen& screen = platform::screen;
  ProgramCopy copy;
  copy.state = smith::state;
  copy.chart = smith::chart;
  copy.pixel = smith::pixel;
  copy.last_point = smith::last_point;
  copy.colour = smith::current_colour();
  const auto* first = &screen.pixels[0][0];
  const auto same = std::find_if(frames.begin(), frames.end(), [&](const auto& frame) {
    return std::memcmp(frame->data(), first, sizeof screen.pixels) == 0;
  });
  if (same != frames.end()) {
    copy.pixels = *same;
  } else {
    copy.pixels =
        std::make_shared<const std::vector<std::uint8_t>>(first, first + sizeof screen.pixels);
    frames.push_back(copy.pixels);
  }
  std::memcpy(copy.chars, screen.chars, sizeof screen.chars);
  copy.cursor_column = screen.cursor_column;
  copy.cursor_row = screen.cursor_row;
  copy.cursor_visible = screen.cursor_visible;
  return copy;
}

void restore_program(const ProgramCopy& copy) {
  platform::Screen& screen = platform::screen;
  smith::state = copy.state;
  smith::chart = copy.chart;
  smith::pixel = copy.pixel;
  smith::last_point = copy.last_point;
  smith::set_colour(copy.colour);
  std::memcpy(&screen.pixels[0][0], copy.pixels->data(), sizeof screen.pixels);
  std::memcpy(screen.chars, copy.chars, sizeof screen.chars);
  screen.cursor_column = copy.cursor_column;
  screen.cursor_row = copy.cursor_row;
  screen.cursor_visible = copy.cursor_visible;
  ++screen.generation;
  platform::clear_keys();
}

}  // namespace host
