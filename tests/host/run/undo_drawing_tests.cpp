// Every screen a random session shows, drawn with the shortcut (the pixels
// deferred, so that replays and screens nobody reads are never drawn, and
// flushed where the session shows a wait) and without it (every pixel
// drawn at once), compared bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/run/undo_session.h"
#include "platform/screen.h"
#include "support/environment.h"

namespace host {
namespace {

using platform::PixelDrawing;
using platform::WaitKind;

// The screen as a reader sees it: its pixels run-length coded (exact, and
// small for the mostly black screens of the program), the text grid and
// the cursor.
std::string screen_seen() {
  platform::flush_pixels();
  const platform::Screen& s = platform::screen;
  std::string seen;
  const std::uint8_t* pixel = &s.pixels[0][0];
  const std::uint8_t* const end = pixel + sizeof s.pixels;
  while (pixel < end) {
    const std::uint8_t colour = *pixel;
    std::uint32_t run = 0;
    while (pixel < end && *pixel == colour && run < 0xffffff) ++pixel, ++run;
    seen += static_cast<char>(colour);
    seen.append(reinterpret_cast<const char*>(&run), 3);
  }
  seen.append(reinterpret_cast<const char*>(&s.chars[0][0]), sizeof s.chars);
  seen += std::to_string(s.cursor_column) + "," + std::to_string(s.cursor_row) +
          (s.cursor_visible ? "+" : "-");
  return seen;
}

// Keeps every screen the session shows.
class Watcher final : public SessionFront {
 public:
  void show_wait(WaitKind, platform::WaitPlace) override { screens.push_back(screen_seen()); }
  void show_ended() override { screens.push_back(screen_seen()); }
  void await_input(WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override {}
  std::vector<std::string> screens;
};

// Keys that reach deep into the dialogues, the chart and the tables, with
// undos and redos among them and now and then an End that is undone.
std::vector<Input> random_session(std::uint64_t seed, int keys) {
  std::mt19937_64 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string menu = "ABCDEFGHIJKabcdefghijkMNOPSUY";
  const std::string typed = "0123456789.-E, x";
  std::vector<Input> session;
  for (int k = 0; k < keys; ++k) {
    const int pick = below(100);
    if (pick < 25) {
      session.emplace_back(platform::Key{static_cast<std::uint8_t>(menu[below(29)]), 0});
    } else if (pick < 55) {
      session.emplace_back(platform::Key{static_cast<std::uint8_t>(typed[below(16)]), 0});
    } else if (pick < 77) {
      session.emplace_back(platform::Key{13, 0});
    } else if (pick < 82) {
      session.emplace_back(platform::Key{8, 0});
    } else if (pick < 85) {
      session.emplace_back(platform::Key{0, static_cast<std::uint8_t>(59 + below(10))});
    } else if (pick < 86) {
      session.emplace_back(platform::Key{'L', 0});
    } else if (pick < 94) {
      session.emplace_back(Step::undo);
    } else {
      session.emplace_back(Step::redo);
    }
  }
  return session;
}

std::vector<std::string> shown(const std::vector<Input>& session, PixelDrawing drawing) {
  Watcher watcher;
  {
    UndoSession undo(watcher);
    undo.keep_end_as_a_step();
    undo.set_replay_drawing(drawing);
    for (const Input& input : session) undo.type(input);
    platform::set_pixel_drawing(drawing);
    undo.run();
  }
  platform::set_pixel_drawing(PixelDrawing::eager);
  return watcher.screens;
}

TEST(UndoDrawing, EveryScreenShownIsTheSameWithAndWithoutDeferredPixels) {
  const std::uint64_t seed = testing_support::from_environment("SMITHCALC_UNDO_SEED", 20261224);
  const auto sessions = testing_support::from_environment("SMITHCALC_UNDO_SESSIONS", 12);
  std::size_t screens = 0;
  for (std::uint64_t n = 0; n < sessions; ++n) {
    const std::vector<Input> session = random_session(seed + n, 400);
    std::string script;
    for (const Input& input : session) script += input_to_notation(input);
    SCOPED_TRACE(testing::Message() << "seed " << seed + n << ":\n" << script);
    const std::vector<std::string> eager = shown(session, PixelDrawing::eager);
    const std::vector<std::string> deferred = shown(session, PixelDrawing::deferred);
    ASSERT_EQ(eager.size(), deferred.size());
    for (std::size_t k = 0; k < eager.size(); ++k)
      ASSERT_EQ(eager[k], deferred[k]) << "screen " << k;
    screens += eager.size();
  }
  EXPECT_GT(screens, sessions * 150);
}

}  // namespace
}  // namespace host
