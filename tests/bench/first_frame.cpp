// Launch to first frame of a window program, for scripts/bench.sh: starts
// the command, reads the root window of the display until its pixels
// change, and prints the milliseconds from the start to that change and the
// command's process id. With --settled, the change is the last one before
// the pixels stay as they are for half a second: the time to the screen a
// program settles at, whatever it showed on the way. The command is left
// running for the caller to measure and end; one that shows nothing within
// 10 s is ended.
//
//   first_frame [--settled] COMMAND [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

std::vector<char> root_pixels(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes size{};
  XGetWindowAttributes(display, root, &size);
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(size.width),
                            static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
  XDestroyImage(image);
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  const bool settled = argc > 1 && std::string_view(argv[1]) == "--settled";
  if (settled) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame [--settled] COMMAND [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: cannot open the display\n");
    return 1;
  }
  const std::vector<char> before = root_pixels(display);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[1], &quiet, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "first_frame: cannot start %s\n", argv[1]);
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<char> shown_pixels = before;
  std::optional<Clock::time_point> shown_at;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    std::vector<char> pixels = root_pixels(display);
    const Clock::time_point now = Clock::now();
    if (pixels != shown_pixels) {
      shown_pixels = std::move(pixels);
      shown_at = now;
    }
    if (shown_at && (!settled || now - *shown_at > std::chrono::milliseconds(500))) {
      const std::chrono::duration<double, std::milli> shown = *shown_at - start;
      std::printf("%.2f %d\n", shown.count(), static_cast<int>(pid));
      return 0;
    }
    usleep(500);  // a look takes about a millisecond: leave the server to the program
  }
  std::fprintf(stderr, "first_frame: %s showed nothing in 10 s\n", argv[1]);
  kill(pid, SIGKILL);
  return 1;
}
