/*
 * Encodes palette pictures as PNG in memory through libpng, whose write callback appends to a
 * string. The screen's picture is written to its file only after it has been encoded completely.
 */
#include "host/files/png_snapshot.h"

#include <png.h>

#include "host/os/whole_file.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace host {
namespace {

extern "C" void append_to_string(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// Without a flush function libpng would use its own, which takes the string for a FILE.
extern "C" void no_flush(png_structp) {}

// libpng reports its failures by longjmp, back to here.
bool encode(png_structp png, png_infop info, const std::uint8_t* pixels, int width, int height,
            std::string& bytes) {
  // The jump skips destructors, so the string that grows during encoding belongs to the caller and
  // not to this function.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &bytes, append_to_string, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    // A palette entry holds red, green and blue from the high byte down: 0x123456 gives 0x12, 0x34
    // and 0x56.
    colours[i].red = static_cast<png_byte>(platform::palette[i] >> 16);
    colours[i].green = static_cast<png_byte>(platform::palette[i] >> 8);
    colours[i].blue = static_cast<png_byte>(platform::palette[i]);
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string indexed_png(const std::uint8_t* pixels, int width, int height) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = png && info && encode(png, info, pixels, width, height, bytes);
  // Runs on failure too; libpng accepts null for whatever was not created.
  png_destroy_write_struct(&png, &info);
  // A failure midway leaves part of a picture, which must not pass for a whole one.
  if (!ok) bytes.clear();
  return bytes;
}

Result<void> write_png_snapshot(const std::string& path) {
  platform::flush_pixels();
  const std::string bytes =
      indexed_png(&platform::screen.pixels[0][0], platform::screen_width, platform::screen_height);
  if (bytes.empty()) return Failure{"the picture could not be encoded"};
  return write_whole_file(path, bytes);
}

}  // namespace host
