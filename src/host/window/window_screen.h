// The window itself: SDL's window, renderer and texture, and the platform
// screen presented in it at a whole-number zoom, centred on black, with the
// cursor of line input; the host's side panel right of it when shown, the
// window growing by it at the same zoom.
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host/base/result.h"
#include "host/window/window_panel.h"

namespace host {

// Where the window opens and how large, at `scale` times the screen, on a
// display whose usable area is `usable` (when the driver tells it). A scale
// of 0 is the largest whole one whose window fits there, at least 1 (2
// when nothing is known of the display).
struct WindowPlace {
  int x, y;           // SDL_WINDOWPOS_CENTERED, or the usable area's corner
  int width, height;  // the window's inside
  int scale;
};
WindowPlace window_place(int scale, std::optional<SDL_Rect> usable);

class WindowScreen {
 public:
  WindowScreen() = default;
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  // Initialises SDL's video and opens the window at `scale` times the
  // screen (0: as large as fits, window_place); fails with the reason when
  // there is no screen to show.
  Result<void> open(int scale);

  // Shows the platform screen and the panel, unless the window already
  // shows them. A panel shown or hidden since the last call widens or
  // narrows the window by its width at the zoom the screen has.
  void present(const WindowPanel& panel);
  // The window lost its picture (exposed, resized, a renderer reset): the
  // next present draws it again.
  void redraw() { must_present_ = true; }
  void set_title(const std::string& title);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string title_;
  // The last picture presented: the screen's generation and the cursor.
  std::uint64_t shown_generation_ = 0;
  bool shown_cursor_ = false;
  int shown_cursor_column_ = -1;
  int shown_cursor_row_ = -1;
  bool must_present_ = true;
  std::uint64_t shown_panel_ = 0;  // the panel's generation; 0 for none
  bool panel_visible_ = false;
};

}  // namespace host
