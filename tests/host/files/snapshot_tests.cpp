// Screen pictures: 640x480, 8-bit indexed, palette index = colour number.
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "host/files/png_snapshot.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/png_read.h"

namespace host {
namespace {

using testing_support::read_png;

// The 16 colours, as the PC shows them.
constexpr std::uint32_t pc_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

TEST(Snapshot, FormatPaletteAndPixels) {
  // The count of lit pixels at the end holds only if the screen starts out all colour 0.
  platform::reset();
  // A pixel of every colour along the top row, and the far corners.
  for (int c = 0; c < 16; ++c) platform::set_pixel(c, 0, c);
  // Three different colours, with colour 0 left at the top left, so a picture mirrored or turned
  // upside down fails.
  platform::set_pixel(639, 479, 14);
  platform::set_pixel(0, 479, 9);
  platform::set_pixel(639, 0, 12);
  const std::string path = host_testing::make_temp_dir("snapshot") + "/shot.png";
  const auto written = write_png_snapshot(path);
  ASSERT_TRUE(written) << written.error();
  const auto image = read_png(path);
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  EXPECT_EQ(image.bit_depth, 8);
  EXPECT_EQ(image.colour_type, 3);  // indexed
  // Fatal on a mismatch, as the loop below indexes all 16 entries; the pixel count is guarded
  // likewise.
  ASSERT_EQ(image.palette.size(), 16u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(image.palette[c], pc_colours[c]) << c;
  ASSERT_EQ(image.pixels.size(), 640u * 480u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(image.pixels[c], c);
  EXPECT_EQ(image.pixels[16], 0);
  EXPECT_EQ(image.pixels[639], 12);
  // Pixels are stored row by row, at y * 640 + x: the bottom left is 306560, the bottom right
  // 307199, the last.
  EXPECT_EQ(image.pixels[479 * 640], 9);
  EXPECT_EQ(image.pixels[479 * 640 + 639], 14);
  int lit = 0;
  for (const auto p : image.pixels) lit += p != 0;
  // The top row's 16 pixels count as 15, since the one of colour 0 is not lit; the corners add 3.
  EXPECT_EQ(lit, 15 + 3);
  platform::reset();
}

TEST(Snapshot, UnwritablePathGivesTheReason) {
  platform::reset();
  const auto written = write_png_snapshot("/nonexistent/dir/shot.png");
  ASSERT_FALSE(written);
  // The system's text for ENOENT, compared whole.
  EXPECT_EQ(written.error(), "No such file or directory");
}

}  // namespace
}  // namespace host
