// Deferred pixels against eager ones: random drawing (clears, pixels and
// glyphs on and off the screen, scrolls, copies and their restores) drawn
// eagerly, then drawn again while switching between eager and deferred at
// random, and the screen compared whole at random moments, the pixels
// flushed first as every reader does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/host.h"
#include "platform/screen.h"
#include "support/environment.h"

namespace {

using platform::PixelDrawing;
using platform::screen;

// Everything of the screen that a reader sees.
struct Seen {
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> chars;
  int cursor_column = 0;
  int cursor_row = 0;
  std::uint64_t generation = 0;
  bool operator==(const Seen&) const = default;
};

Seen seen() {
  platform::flush_pixels();
  const auto* pixels = &screen.pixels[0][0];
  const auto* chars = &screen.chars[0][0];
  return {{pixels, pixels + sizeof screen.pixels},
          {chars, chars + sizeof screen.chars},
          screen.cursor_column,
          screen.cursor_row,
          screen.generation};
}

// One run of random drawing from `seed`, with `clears` in a thousand
// operations a clear; with `switching`, the drawing switches between eager
// and deferred pixels at random. Returns the screen at every look.
std::vector<Seen> draw(std::uint64_t seed, int operations, int clears, bool switching) {
  std::mt19937_64 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  platform::set_pixel_drawing(PixelDrawing::eager);
  platform::reset();
  screen.generation = 0;
  std::vector<platform::ScreenCopy> copies;
  std::vector<std::shared_ptr<const platform::PixelPlane>> planes;
  std::vector<Seen> looks;
  for (int k = 0; k < operations; ++k) {
    const int pick = below(1000);
    if (pick < 3) {
      if (pick < clears) platform::clear_screen();
    } else if (pick < 8) {
      platform::scroll_up();
    } else if (pick < 150) {
      platform::set_pixel(below(700) - 30, below(540) - 30, below(20));
    } else if (pick < 985) {
      platform::put_glyph(below(86) - 3, below(34) - 2, static_cast<std::uint8_t>(below(256)),
                          below(20));
    } else if (pick < 990) {
      copies.push_back(platform::copy_screen(planes));
      if (copies.back().pixels) planes.push_back(copies.back().pixels);
    } else if (pick < 993 && !copies.empty()) {
      platform::restore_screen(
          copies[static_cast<std::size_t>(below(static_cast<int>(copies.size())))]);
    } else if (pick < 997) {
      looks.push_back(seen());
    } else {
      const bool deferred = below(2) == 1;  // drawn in both runs: the same numbers follow
      if (switching)
        platform::set_pixel_drawing(deferred ? PixelDrawing::deferred : PixelDrawing::eager);
    }
  }
  looks.push_back(seen());
  platform::set_pixel_drawing(PixelDrawing::eager);
  return looks;
}

TEST(DeferredPixels, AnyMixOfDrawingGivesTheEagerScreen) {
  const std::uint64_t seed = testing_support::from_environment("SMITHCALC_PIXELS_SEED", 20261224);
  for (std::uint64_t run = 0; run < 6; ++run) {
    SCOPED_TRACE(testing::Message() << "seed " << seed + run);
    // Without clears the log fills up many times.
    const int clears = run % 2 == 0 ? 3 : 0;
    const std::vector<Seen> eager = draw(seed + run, 30000, clears, false);
    const std::vector<Seen> mixed = draw(seed + run, 30000, clears, true);
    ASSERT_EQ(eager.size(), mixed.size());
    for (std::size_t look = 0; look < eager.size(); ++look)
      ASSERT_TRUE(eager[look] == mixed[look]) << "look " << look;
  }
}

// Many times the operations the log holds, with no clear between them and
// every one seen at the end (pixels in the lower half, text over and over
// in the upper): the log is drawn out when full and goes on.
TEST(DeferredPixels, AFullLogIsDrawnAndGoesOn) {
  const auto text = [] {
    platform::reset();
    screen.generation = 0;
    for (int k = 0; k < 20000; ++k) {
      platform::set_pixel(k % 640, 240 + k / 640, 1 + k % 15);
      platform::put_glyph(k % 80, (k / 80) % 15, static_cast<std::uint8_t>('A' + k % 26), k % 16);
    }
    return seen();
  };
  const Seen eager = text();
  platform::set_pixel_drawing(PixelDrawing::deferred);
  const Seen deferred = text();
  platform::set_pixel_drawing(PixelDrawing::eager);
  EXPECT_TRUE(eager == deferred);
}

// Deferred, nothing reaches the pixels until they are flushed; the text grid
// follows at once.
TEST(DeferredPixels, ThePixelsWaitForAReaderAndTheTextDoesNot) {
  platform::reset();
  platform::set_pixel_drawing(PixelDrawing::deferred);
  platform::put_glyph(0, 0, 'A', 7);
  platform::set_pixel(100, 100, 4);
  EXPECT_EQ(screen.chars[0][0], 'A');
  EXPECT_EQ(screen.pixels[100][100], 0);
  platform::flush_pixels();
  EXPECT_EQ(screen.pixels[100][100], 4);
  int lit = 0;  // the strokes of the A
  for (int y = 0; y < platform::cell_height; ++y)
    for (int x = 0; x < platform::cell_width; ++x) lit += screen.pixels[y][x] == 7;
  EXPECT_GT(lit, 10);
  platform::clear_screen();
  EXPECT_EQ(screen.chars[0][0], 0);
  EXPECT_EQ(screen.pixels[100][100], 4);  // the clear itself waits too
  platform::set_pixel_drawing(PixelDrawing::eager);
  EXPECT_EQ(screen.pixels[100][100], 0);
}

}  // namespace
