/*
 * Decodes one PNG into a PngImage with libpng: header first, then the palette if there is one,
 * then the rows as stored. A file that cannot be opened or decoded leaves ok false, so callers
 * test ok before they use the rest.
 */
#include "support/png_read.h"

#include <png.h>

#include <cstdio>

namespace testing_support {

PngImage read_png(const std::string& path) {
  PngImage image;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports a decoding error by jumping back here with a nonzero value, which skips to the
  // cleanup below.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    image.bit_depth = png_get_bit_depth(png, info);
    image.colour_type = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) {
      for (int i = 0; i < count; ++i)
        image.palette.push_back((std::uint32_t{colours[i].red} << 16) |
                                (std::uint32_t{colours[i].green} << 8) | colours[i].blue);
    }
    // Asked of libpng because at depths below 8 a row packs several pixels into one byte.
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    image.pixels.resize(row_bytes * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y)
      png_read_row(png, &image.pixels[y * row_bytes], nullptr);
    png_read_end(png, nullptr);
    image.ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return image;
}

}  // namespace testing_support
