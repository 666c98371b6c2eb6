#include "host/files/png_snapshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/palette.h"
#include "platform/screen.h"

namespace host {

bool write_png_snapshot(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "smithcalc: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, platform::screen_width, platform::screen_height, 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
      colours[i].red = static_cast<png_byte>(platform::palette[i] >> 16);
      colours[i].green = static_cast<png_byte>(platform::palette[i] >> 8);
      colours[i].blue = static_cast<png_byte>(platform::palette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < platform::screen_height; ++y)
      png_write_row(png, platform::screen.pixels[y]);
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) std::fprintf(stderr, "smithcalc: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace host
