#include "host/design/plot_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/design/design_header.h"
#include "host/design/plot_parts.h"
#include "host/network/complex_division.h"
#include "host/network/reflection.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

using namespace plot;

constexpr double picture_width = 960;
constexpr double most_top_swr = 10;
// Wide enough for "the table's frequencies" at 13 pixels, and its mark.
constexpr double legend_width = 200;

SwrAxes axes_for(const DesignSweep& sweep, double z0) {
  SwrAxes axes;
  double first = INFINITY, last = -INFINITY, highest = 1;
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k) {
    const double f = sweep.freq_mhz[k];
    if (!std::isfinite(f)) continue;
    first = std::min(first, f);
    last = std::max(last, f);
    for (const Complex z : {sweep.load_ohm[k], sweep.matched_ohm[k]}) {
      const double s = swr_of(z, z0);
      if (std::isfinite(s)) highest = std::max(highest, s);
    }
  }
  if (!(first < last)) {  // one frequency, or none: a span around it
    const double f = std::isfinite(first) ? first : 1;
    const double half = std::max(std::fabs(f) * 0.01, 1e-6);
    first = f - half;
    last = f + half;
  }
  axes.first_mhz = first;
  axes.last_mhz = last;
  axes.top_swr = std::clamp(std::ceil(highest), 3.0, most_top_swr);
  return axes;
}

double x_of(const SwrAxes& a, double mhz) {
  return a.left + a.width * (mhz - a.first_mhz) / (a.last_mhz - a.first_mhz);
}
double y_of(const SwrAxes& a, double swr) {
  const double s = std::isnan(swr) ? a.top_swr : std::clamp(swr, 1.0, a.top_swr);
  return a.top + a.height * (1 - (s - 1) / (a.top_swr - 1));
}

// One curve of SWR, as an SVG path: every point where the sweep has no
// more than a point to a column of pixels, else the lowest and the highest
// of each column, in their order; broken where there is no impedance.
std::string swr_path(const SwrAxes& a, const DesignSweep& sweep, const std::vector<Complex>& z,
                     double z0) {
  std::string d;
  bool open = false;
  long column = -1;
  std::size_t low = 0, high = 0;
  const auto point = [&](std::size_t k) {
    put(d, open ? "L@ @" : "M@ @", {x_of(a, sweep.freq_mhz[k]), y_of(a, swr_of(z[k], z0))});
    open = true;
  };
  const auto flush = [&] {
    if (column < 0) return;
    point(std::min(low, high));
    if (low != high) point(std::max(low, high));
    column = -1;
  };
  for (std::size_t k = 0; k < sweep.freq_mhz.size(); ++k) {
    if (!finite(z[k]) || !std::isfinite(sweep.freq_mhz[k])) {
      flush();
      open = false;
      continue;
    }
    const auto c = static_cast<long>(std::floor(x_of(a, sweep.freq_mhz[k])));
    const double s = std::min(swr_of(z[k], z0), a.top_swr);
    if (c != column) {
      flush();
      column = c;
      low = high = k;
      continue;
    }
    if (s < std::min(swr_of(z[low], z0), a.top_swr)) low = k;
    if (s > std::min(swr_of(z[high], z0), a.top_swr)) high = k;
  }
  flush();
  return d;
}

// Steps of 1, 2 or 5 times a power of ten, giving some five to ten ticks.
double tick_step(double span) {
  const double power = std::pow(10, std::floor(std::log10(span / 5)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (span / (m * power) <= 10) return m * power;
  return 10 * power;
}

void swr_panel(std::string& svg, const SwrAxes& a, const DesignSweep& sweep, double z0) {
  const double bottom = a.top + a.height, right = a.left + a.width;
  put(svg, "<g id=\"swr\" data-area=\"@ @ @ @\" data-mhz=\"@ @\" data-swr=\"1 @\">\n",
      {a.left, a.top, a.width, a.height, shortest_text(a.first_mhz), shortest_text(a.last_mhz),
       shortest_text(a.top_swr)});
  text_at(svg, a.left, a.top - 14, "start",
          "SWR against frequency (MHz), against " + shortest_text(z0) + " ohm");
  for (int s = 1; s <= static_cast<int>(a.top_swr); ++s) {
    line(svg, a.left, y_of(a, s), right, y_of(a, s), "stroke=\"#e0e0e0\"");
    text_at(svg, a.left - 6, y_of(a, s) + 4, "end", std::to_string(s));
  }
  const double step = tick_step(a.last_mhz - a.first_mhz);
  for (double f = std::ceil(a.first_mhz / step) * step; f <= a.last_mhz + step * 1e-9; f += step) {
    line(svg, x_of(a, f), a.top, x_of(a, f), bottom, "stroke=\"#e0e0e0\"");
    char label[32];
    std::snprintf(label, sizeof label, "%.10g", std::fabs(f) < step * 1e-9 ? 0.0 : f);
    text_at(svg, x_of(a, f), bottom + 16, "middle", label);
  }
  for (const double s : {1.5, 2.0})
    line(svg, a.left, y_of(a, s), right, y_of(a, s),
         "stroke=\"#c83200\" stroke-dasharray=\"6 4\" data-swr=\"" + shortest_text(s) + "\"");
  text_at(svg, right + 4, y_of(a, 1.5) + 4, "start", "1.5");
  text_at(svg, right + 4, y_of(a, 2) + 4, "start", "2");
  svg += "<g id=\"table\" stroke=\"#2a9d2a\">\n";
  // The table's frequencies are floats, the sweep's ends doubles: 7.4 MHz
  // as a float lies just above 7.4.
  const double slack = (a.last_mhz - a.first_mhz) * 1e-6;
  for (const float f : sweep.table_mhz) {
    if (!(f >= a.first_mhz - slack && f <= a.last_mhz + slack)) continue;
    const double x = std::clamp(x_of(a, f), a.left, a.left + a.width);
    line(svg, x, a.top, x, bottom,
         "stroke-dasharray=\"2 3\" data-mhz=\"" + shortest_text(f) + "\"");
  }
  put(svg,
      "</g>\n<rect x=\"@\" y=\"@\" width=\"@\" height=\"@\" fill=\"none\" stroke=\"black\"/>\n",
      {a.left, a.top, a.width, a.height});
  put(svg, "<path id=\"swr-before\" fill=\"none\" stroke=\"@\" stroke-width=\"1.5\" d=\"@\"/>\n",
      {before_colour, swr_path(a, sweep, sweep.load_ohm, z0)});
  put(svg, "<path id=\"swr-after\" fill=\"none\" stroke=\"@\" stroke-width=\"2\" d=\"@\"/>\n",
      {after_colour, swr_path(a, sweep, sweep.matched_ohm, z0)});
  // The legend, inside the panel's top right corner on a white ground of
  // its own, so that neither a curve nor the 1.5 and 2 labels run into it.
  const double legend_left = right - legend_width - 8;
  put(svg,
      "<rect x=\"@\" y=\"@\" width=\"@\" height=\"58\" fill=\"white\" fill-opacity=\"0.9\" "
      "stroke=\"#c0c0c0\"/>\n",
      {legend_left, a.top + 6, legend_width});
  const struct {
    const char* colour;
    const char* style;
    const char* words;
  } legend[] = {
      {before_colour, "stroke-width=\"1.5\"", "before"},
      {after_colour, "stroke-width=\"2\"", "after the design"},
      {"#2a9d2a", "stroke-dasharray=\"2 3\"", "the table's frequencies"},
  };
  for (int k = 0; k < 3; ++k) {
    const double y = a.top + 20 + 18 * k;
    put(svg, "<line x1=\"@\" y1=\"@\" x2=\"@\" y2=\"@\" stroke=\"@\" @/>\n",
        {legend_left + 8, y, legend_left + 38, y, legend[k].colour, legend[k].style});
    text_at(svg, legend_left + 44, y + 4, "start", legend[k].words);
  }
  svg += "</g>\n";
}

}  // namespace

OutputText plot_svg(const DesignSweep& sweep, const std::vector<std::string>& description,
                    double z0) {
  if (sweep.freq_mhz.empty()) return {"", "not written: no points"};
  const SwrAxes axes = axes_for(sweep, z0);
  const double caption_top = axes.top + axes.height + 48;
  const double height = caption_top + 16 * static_cast<double>(description.size()) + 8;
  std::string svg;
  put(svg,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"@\" height=\"@\" viewBox=\"0 0 @ @\" "
      "font-family=\"sans-serif\" font-size=\"13\">\n<title>@</title>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
      {picture_width, height, picture_width, height,
       xml_text(description.empty() ? "smithcalc design" : description.front())});
  swr_panel(svg, axes, sweep, z0);
  chart_panel(svg, sweep, z0);
  svg +=
      "<g id=\"caption\" font-family=\"monospace\" font-size=\"12\" xml:space=\"preserve\" "
      "style=\"white-space:pre\">\n";
  for (std::size_t k = 0; k < description.size(); ++k)
    text_at(svg, axes.left, caption_top + 16 * static_cast<double>(k), "start", description[k]);
  svg += "</g>\n</svg>\n";
  return {svg, ""};
}

}  // namespace host
