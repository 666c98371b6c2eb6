// Turns a snapshot of the chart screen into the desktop icon: the square
// around the chart's outer circle, scaled down to SIZE x SIZE, a black disc
// with the chart on it and transparent corners.
//
//   make_icon SNAPSHOT.png SIZE ICON.png
//
// Scaling keeps thin lines: each icon pixel takes the most frequent
// non-black colour of the screen pixels it covers, so the dotted circles
// of the chart become solid rings instead of fading to grey.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The outer circle of the chart: centre and radius in screen pixels, with a
// margin of a few pixels for the dots that round outwards.
constexpr int chart_centre_x = 320;
constexpr int chart_centre_y = 240;
constexpr int crop_half = 196;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> index;  // one palette index per pixel
  std::array<png_color, 256> palette{};
};

bool read_indexed(const char* path, Picture& picture) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
      ok = false;
    } else {
      png_set_packing(png);
      png_read_update_info(png, info);
      picture.width = static_cast<int>(png_get_image_width(png, info));
      picture.height = static_cast<int>(png_get_image_height(png, info));
      png_colorp colours = nullptr;
      int count = 0;
      png_get_PLTE(png, info, &colours, &count);
      for (int i = 0; i < count; ++i) picture.palette[i] = colours[i];
      picture.index.resize(static_cast<std::size_t>(picture.width) * picture.height);
      std::vector<png_bytep> rows(picture.height);
      for (int y = 0; y < picture.height; ++y)
        rows[y] = picture.index.data() + static_cast<std::size_t>(y) * picture.width;
      png_read_image(png, rows.data());
    }
  } else {
    ok = false;
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::fclose(file);
  return ok;
}

bool write_rgba(const char* path, int size, const std::vector<unsigned char>& rgba) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
      png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * size * 4);
    png_write_end(png, info);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: make_icon SNAPSHOT.png SIZE ICON.png\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  Picture screen;
  if (size < 16 || size > 1024 || !read_indexed(argv[1], screen) ||
      screen.width < chart_centre_x + crop_half || screen.height < chart_centre_y + crop_half) {
    std::fprintf(stderr, "make_icon: cannot use %s at size %s\n", argv[1], argv[2]);
    return 1;
  }

  const int crop = 2 * crop_half;
  const int left = chart_centre_x - crop_half;
  const int top = chart_centre_y - crop_half;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  for (int ty = 0; ty < size; ++ty) {
    for (int tx = 0; tx < size; ++tx) {
      unsigned char* out = &rgba[(static_cast<std::size_t>(ty) * size + tx) * 4];
      const double cx = (tx + 0.5) / size - 0.5;
      const double cy = (ty + 0.5) / size - 0.5;
      if (std::sqrt(cx * cx + cy * cy) > 0.5) continue;  // transparent corner
      // The screen pixels under this icon pixel, widened to at least three
      // across so that one-pixel lines survive at the larger sizes too.
      const double step = static_cast<double>(crop) / size;
      const double half = std::max(step / 2, 1.5);
      const int x0 = std::max(0, static_cast<int>(std::floor((tx + 0.5) * step - half)));
      const int x1 = std::min(crop, static_cast<int>(std::ceil((tx + 0.5) * step + half)));
      const int y0 = std::max(0, static_cast<int>(std::floor((ty + 0.5) * step - half)));
      const int y1 = std::min(crop, static_cast<int>(std::ceil((ty + 0.5) * step + half)));
      std::array<int, 256> count{};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          ++count[screen.index[static_cast<std::size_t>(top + sy) * screen.width + left + sx]];
      int best = 0;
      for (int c = 1; c < 256; ++c)
        if (count[c] > count[best] || (best == 0 && count[c] > 0)) best = c;
      out[0] = screen.palette[best].red;
      out[1] = screen.palette[best].green;
      out[2] = screen.palette[best].blue;
      out[3] = 255;
    }
  }
  if (!write_rgba(argv[3], size, rgba)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
