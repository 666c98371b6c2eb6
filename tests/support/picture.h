// Helpers for the chart tests (header only: each area builds one program
// from its *_tests.cpp files): a fresh program whose every wait is answered
// with a key, and measurements of the pixels on the screen.
#pragma once

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/in_process.h"

namespace chart_testing {

struct Pixel {
  int x = 0;
  int y = 0;
};

// The start-up defaults on a cleared 640x480 screen; a wait with no key
// typed ahead gets a blank.
class PictureTest : public testing_support::FreshProgram {
 protected:
  void SetUp() override {
    FreshProgram::SetUp();
    host.on_no_key = [] { platform::push_key({' ', 0}); };
  }
};

// Least-squares fit of an axis-parallel ellipse through the pixels.
struct Ellipse {
  double cx = 0;
  double cy = 0;
  double half_width = 0;
  double half_height = 0;
};

inline std::vector<Pixel> pixels_of(int colour) {
  std::vector<Pixel> found;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x)
      if (platform::screen.pixels[y][x] == colour) found.push_back({x, y});
  return found;
}

// Every pixel that is not colour 0.
inline std::vector<Pixel> lit_pixels() {
  std::vector<Pixel> found;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x)
      if (platform::screen.pixels[y][x] != 0) found.push_back({x, y});
  return found;
}

// Solves a x^2 + b y^2 + c x + d y = 1 in the least-squares sense (normal
// equations, Gaussian elimination), then completes the squares.
inline Ellipse fit_ellipse(const std::vector<Pixel>& pixels) {
  double m[4][5] = {};
  for (const Pixel& p : pixels) {
    const double row[4] = {double(p.x) * p.x, double(p.y) * p.y, double(p.x), double(p.y)};
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) m[i][j] += row[i] * row[j];
      m[i][4] += row[i];
    }
  }
  for (int col = 0; col < 4; ++col) {
    int best = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[best][col])) best = r;
    for (int j = 0; j < 5; ++j) std::swap(m[col][j], m[best][j]);
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int j = 0; j < 5; ++j) m[r][j] -= f * m[col][j];
    }
  }
  const double a = m[0][4] / m[0][0];
  const double b = m[1][4] / m[1][1];
  const double c = m[2][4] / m[2][2];
  const double d = m[3][4] / m[3][3];
  Ellipse e;
  e.cx = -c / (2 * a);
  e.cy = -d / (2 * b);
  const double f = 1 + a * e.cx * e.cx + b * e.cy * e.cy;
  e.half_width = std::sqrt(f / a);
  e.half_height = std::sqrt(f / b);
  return e;
}

}  // namespace chart_testing
