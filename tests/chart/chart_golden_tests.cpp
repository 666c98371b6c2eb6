// The demonstration set's chart compared pixel for pixel with a reviewed
// picture. A missing picture is written as a candidate (and the test fails);
// a different one is written beside it with -ACTUAL in its name.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "host/files/png_snapshot.h"
#include "platform/screen.h"
#include "support/dialogue.h"
#include "support/png_read.h"

namespace {

const std::string golden_dir = std::string(SMITHCALC_SOURCE_DIR) + "/tests/chart/golden/";

// The palette indices of an 8-bit indexed 640x480 PNG; empty when the file
// is missing or of another kind.
std::vector<std::uint8_t> read_indexed_png(const std::string& path) {
  const testing_support::PngImage image = testing_support::read_png(path);
  if (!image.ok || image.width != platform::screen_width ||
      image.height != platform::screen_height || image.colour_type != PNG_COLOR_TYPE_PALETTE ||
      image.bit_depth != 8)
    return {};
  return image.pixels;
}

void expect_screen_matches(const std::string& name) {
  const std::string path = golden_dir + name + ".png";
  const std::vector<std::uint8_t> golden = read_indexed_png(path);
  if (golden.empty()) {
    const auto written = host::write_png_snapshot(path);
    FAIL() << "no reference picture: wrote the candidate " << path << " ("
           << (written ? "written" : written.error()) << ")"
           << "; look at it before accepting it";
  }
  int differing = 0;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x)
      if (golden[y * platform::screen_width + x] != platform::screen.pixels[y][x]) ++differing;
  if (differing != 0) {
    const std::string actual = golden_dir + name + "-ACTUAL.png";
    const auto written = host::write_png_snapshot(actual);
    ADD_FAILURE() << differing << " pixels differ from " << path << "; see " << actual
                  << (written ? "" : " (not written: " + written.error() + ")");
  }
}

// Demonstration set, accepted, then the chart; the run ends at its wait.
TEST(ChartGolden, DemonstrationSet) {
  const auto run = testing_support::run_keys("C\nAF");
  ASSERT_EQ(run.status, 3);
  ASSERT_EQ(run.kinds.back(), "end");
  expect_screen_matches("demonstration_chart");
}

// The same with the pixels deferred, as the program draws them, and
// flushed by the picture's reader.
TEST(ChartGolden, DemonstrationSetWithDeferredPixels) {
  platform::set_pixel_drawing(platform::PixelDrawing::deferred);
  const auto run = testing_support::run_keys("C\nAF");
  platform::flush_pixels();
  expect_screen_matches("demonstration_chart");
  platform::set_pixel_drawing(platform::PixelDrawing::eager);
  ASSERT_EQ(run.status, 3);
}

}  // namespace
