// The window as F3 shows it, for the README and the guide: the screen at
// the end of a key script beside the readout's panel, one pixel to a
// pixel, as a PNG of the palette like the screen's pictures. The script runs headless, in this
// process, and the panel is drawn by the window's own code, so the picture is what the window shows
// at --scale 1 (the window's tests hold the window to the same composition).
//
//   panel_picture KEYS OUT.png
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/files/png_snapshot.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "host/os/whole_file.h"
#include "host/readout/readout.h"
#include "host/readout/readout_table.h"
#include "host/window/window_panel.h"
#include "platform/palette.h"
#include "platform/screen.h"

namespace {

constexpr int width = platform::screen_width + host::WindowPanel::width_px;
constexpr int height = platform::screen_height;

// The palette's index of a colour the panel drew, which are all its own.
std::uint8_t index_of(std::uint32_t argb) {
  for (std::uint8_t k = 0; k < 16; ++k)
    if (platform::palette[k] == (argb & 0xFFFFFFu)) return k;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: panel_picture KEYS OUT.png\n");
    return 2;
  }
  std::ifstream file(argv[1]);
  const std::string script{std::istreambuf_iterator<char>(file), {}};
  const auto keys = host::parse_inputs(script);
  if (!file || !keys) {
    std::fprintf(stderr, "panel_picture: %s: no key script\n", argv[1]);
    return 1;
  }
  host::HeadlessConfig config;
  config.keys = *keys;
  host::HeadlessHost headless(config);
  headless.run();
  const host::DesignRecord& design = headless.design();
  const auto readout = host::make_readout(design, design.normalising_ohm, {});
  host::WindowPanel panel;
  panel.set_rows(host::WindowPanel::readout,
                 readout ? host::panel_rows(host::readout_table(*readout))
                         : std::vector<std::string>{"Readout", "no loads yet"});
  panel.toggle(host::WindowPanel::readout);
  std::vector<std::uint32_t> drawn(std::size_t(host::WindowPanel::width_px) * height);
  panel.draw(drawn.data(), host::WindowPanel::width_px);

  platform::flush_pixels();
  std::vector<std::uint8_t> pixels;
  pixels.reserve(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(x < platform::screen_width
                           ? platform::screen.pixels[y][x]
                           : index_of(drawn[std::size_t(y) * host::WindowPanel::width_px +
                                            std::size_t(x - platform::screen_width)]));
  const std::string bytes = host::indexed_png(pixels.data(), width, height);
  if (bytes.empty()) {
    std::fprintf(stderr, "panel_picture: the picture could not be encoded\n");
    return 1;
  }
  if (const auto written = host::write_whole_file(argv[2], bytes); !written) {
    std::fprintf(stderr, "panel_picture: %s\n", written.error().c_str());
    return 1;
  }
  return 0;
}
