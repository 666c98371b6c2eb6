#include "host/window/window_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "host/run/bell_and_cursor.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace host {

WindowScreen::~WindowScreen() {
  // The window is left to the end of the process, which follows at once.
  // Under X11, SDL wakes its own event wait by sending the window an event
  // on a second connection; a window destroyed before the server has
  // delivered the last of these makes SDL_Quit's closing of that
  // connection fail with BadWindow, and Xlib then exits with status 1.
  if (!window_) SDL_Quit();
}

namespace {

// The first display's area left to windows (without panels and docks), or
// nothing when the video driver cannot tell.
std::optional<SDL_Rect> usable_area() {
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return std::nullopt;
  return area;
}

}  // namespace

WindowPlace window_place(int scale, std::optional<SDL_Rect> usable) {
  if (scale <= 0)
    scale = usable ? std::max(1, std::min(usable->w / platform::screen_width,
                                          usable->h / platform::screen_height))
                   : 2;
  WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, platform::screen_width * scale,
                    platform::screen_height * scale, scale};
  // Larger than the screen (a forced --scale): its top left corner on the
  // screen, where the first rows and columns of the picture are, rather
  // than centred with them off it.
  if (usable && place.width > usable->w) place.x = usable->x;
  if (usable && place.height > usable->h) place.y = usable->y;
  return place;
}

Result<void> WindowScreen::open(int scale) {
  // The software renderer starts in a fraction of the time of OpenGL through
  // Mesa and needs a tenth of the memory, for the same pixels.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Signals are the host's own (stop_signals.h): Ctrl-C in the terminal is
  // no closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // DELIBERATE: only drivers that show something: with no display SDL would
  // otherwise settle for its offscreen driver and run with nothing to see. A
  // driver named in SDL_VIDEODRIVER still wins.
  // Wayland is tried only where a session can have it; elsewhere its
  // library only complains on standard error.
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  const bool wayland = runtime_dir && *runtime_dir;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string error = SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) error += " (DISPLAY is not set)";
    return Failure{error};
  }
  const WindowPlace place = window_place(scale, usable_area());
  window_ = SDL_CreateWindow("smithcalc", place.x, place.y, place.width, place.height,
                             SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, platform::screen_width, platform::screen_height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    // Room for the panel beside the screen from the start.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          platform::screen_width + WindowPanel::width_px, platform::screen_height);
  }
  if (!texture_) return Failure{SDL_GetError()};
  return {};
}

void WindowScreen::set_title(const std::string& title) {
  if (title == title_) return;
  SDL_SetWindowTitle(window_, title.c_str());
  title_ = title;
}

void WindowScreen::present(const WindowPanel& panel) {
  platform::flush_pixels();
  const platform::Screen& screen = platform::screen;
  const bool cursor = screen.cursor_visible;
  const bool panel_visible = panel.visible();
  if (panel_visible != panel_visible_) {
    // The zoom the screen has now, kept: the window grows or shrinks by
    // the panel at it.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int old_width = platform::screen_width + (panel_visible_ ? WindowPanel::width_px : 0);
    const int scale = std::max(1, std::min(w / old_width, h / platform::screen_height));
    const int width = platform::screen_width + (panel_visible ? WindowPanel::width_px : 0);
    SDL_RenderSetLogicalSize(renderer_, width, platform::screen_height);
    SDL_SetWindowSize(window_, width * scale, platform::screen_height * scale);
    // Grown past the display's right edge, the window moves left, as far
    // as it can: the panel is not shown off the display.
    SDL_Rect bounds{};
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0 &&
        x + width * scale > bounds.x + bounds.w)
      SDL_SetWindowPosition(window_, std::max(bounds.x, bounds.x + bounds.w - width * scale), y);
    panel_visible_ = panel_visible;
    must_present_ = true;
  }
  const std::uint64_t panel_shown = panel_visible ? panel.generation() : 0;
  if (!must_present_ && screen.generation == shown_generation_ && cursor == shown_cursor_ &&
      panel_shown == shown_panel_ &&
      (!cursor ||
       (screen.cursor_column == shown_cursor_column_ && screen.cursor_row == shown_cursor_row_)))
    return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < platform::screen_height; ++y) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    for (int x = 0; x < platform::screen_width; ++x)
      line[x] = 0xFF000000u | platform::palette[screen.pixels[y][x]];
  }
  // The cursor: an underline in the bottom two pixel rows of the cell where
  // typing goes, white so it shows on every colour but white.
  if (cursor && screen.cursor_column >= 0 && screen.cursor_column < platform::text_columns &&
      screen.cursor_row >= 0 && screen.cursor_row < platform::text_rows) {
    for (int y = platform::cell_height - cursor_height_px; y < platform::cell_height; ++y) {
      auto* line = reinterpret_cast<Uint32*>(
          static_cast<Uint8*>(pixels) + (screen.cursor_row * platform::cell_height + y) * pitch);
      for (int x = 0; x < platform::cell_width; ++x)
        line[screen.cursor_column * platform::cell_width + x] =
            0xFF000000u | platform::palette[cursor_colour];
    }
  }
  if (panel_visible) panel.draw(static_cast<Uint32*>(pixels) + platform::screen_width, pitch / 4);
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect shown{0, 0, platform::screen_width + (panel_visible ? WindowPanel::width_px : 0),
                       platform::screen_height};
  SDL_RenderCopy(renderer_, texture_, &shown, nullptr);
  SDL_RenderPresent(renderer_);
  shown_generation_ = screen.generation;
  shown_cursor_ = cursor;
  shown_cursor_column_ = screen.cursor_column;
  shown_cursor_row_ = screen.cursor_row;
  shown_panel_ = panel_shown;
  must_present_ = false;
}

}  // namespace host
