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
constexpr const char* table_colour = "#2a9d2a";
constexpr const char* limit_colour = "#c83200";
constexpr const char* feed_line_colour = "#b06000";
// The strip of the whole sweep under the plot: its top and height.
constexpr double strip_gap = 34, strip_height = 40;

// The points of a curve: its SWR at each frequency of the sweep.
std::vector<double> swr_curve(const std::vector<Complex>& z, double z0) {
  std::vector<double> swr(z.size());
  for (std::size_t k = 0; k < z.size(); ++k) swr[k] = finite(z[k]) ? swr_of(z[k], z0) : NAN;
  return swr;
}

struct Curve {
  const char* id;
  const char* colour;
  const char* style;
  const char* words;  // in the legend
  std::vector<double> swr;
};

double x_of(const SwrAxes& a, double mhz) {
  return a.left + a.width * (mhz - a.first_mhz) / (a.last_mhz - a.first_mhz);
}
double y_of(const SwrAxes& a, double swr) {
  const double s = std::isnan(swr) ? a.top_swr : std::clamp(swr, 1.0, a.top_swr);
  return a.top + a.height * (1 - (s - 1) / (a.top_swr - 1));
}

// Whether `mhz` lies within the axes' span, the float of a table's
// frequency just beyond it too: 7.4 MHz as a float lies just above 7.4.
bool within(const SwrAxes& a, double mhz) {
  const double slack = (a.last_mhz - a.first_mhz) * 1e-6;
  return mhz >= a.first_mhz - slack && mhz <= a.last_mhz + slack;
}

// One curve of SWR, as an SVG path over the points within the axes' span
// and the one beyond each end (the panel clips them), so that the curve
// runs to the panel's edges: every point where the sweep has no more than
// a point to a column of pixels, else the lowest and the highest of each
// column, in their order; broken where there is no impedance.
std::string swr_path(const SwrAxes& a, const std::vector<double>& freq,
                     const std::vector<double>& swr) {
  std::string d;
  bool open = false;
  long column = -1;
  std::size_t low = 0, high = 0;
  const auto point = [&](std::size_t k) {
    put(d, open ? "L@ @" : "M@ @", {x_of(a, freq[k]), y_of(a, swr[k])});
    open = true;
  };
  const auto flush = [&] {
    if (column < 0) return;
    point(std::min(low, high));
    if (low != high) point(std::max(low, high));
    column = -1;
  };
  const auto shown = [&](std::size_t k) {
    return (k > 0 && within(a, freq[k - 1])) || within(a, freq[k]) ||
           (k + 1 < freq.size() && within(a, freq[k + 1]));
  };
  for (std::size_t k = 0; k < freq.size(); ++k) {
    if (!shown(k)) continue;
    if (std::isnan(swr[k]) || !std::isfinite(freq[k])) {
      flush();
      open = false;
      continue;
    }
    const auto c = static_cast<long>(std::floor(x_of(a, freq[k])));
    const double s = std::min(swr[k], a.top_swr);
    if (c != column) {
      flush();
      column = c;
      low = high = k;
      continue;
    }
    if (s < std::min(swr[low], a.top_swr)) low = k;
    if (s > std::min(swr[high], a.top_swr)) high = k;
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

void frequency_ticks(std::string& svg, const SwrAxes& a, double span) {
  const double bottom = a.top + a.height;
  const double step = tick_step(span);
  for (double f = std::ceil(a.first_mhz / step) * step; f <= a.last_mhz + step * 1e-9; f += step) {
    line(svg, x_of(a, f), a.top, x_of(a, f), bottom, "stroke=\"#e0e0e0\"");
    char label[32];
    std::snprintf(label, sizeof label, "%.10g", std::fabs(f) < step * 1e-9 ? 0.0 : f);
    text_at(svg, x_of(a, f), bottom + 16, "middle", label);
  }
}

// A crossing of an SWR limit by a curve: the frequency, interpolated
// between the two points of the sweep on either side of it, as the
// readout's band edges are; where the SWR beyond is infinite, the last
// point within. `rising`: the SWR grows through the limit.
struct Crossing {
  double mhz;
  bool rising;
};

std::vector<Crossing> crossings(const std::vector<double>& freq, const std::vector<double>& swr,
                                double limit) {
  std::vector<Crossing> out;
  for (std::size_t k = 0; k + 1 < freq.size(); ++k) {
    const double s0 = swr[k], s1 = swr[k + 1];
    if ((s0 <= limit) == (s1 <= limit)) continue;
    if (!std::isfinite(freq[k]) || !std::isfinite(freq[k + 1])) continue;
    const bool rising = s0 <= limit;
    double f = rising ? freq[k] : freq[k + 1];
    if (std::isfinite(s0) && std::isfinite(s1))
      f = freq[k] + (limit - s0) / (s1 - s0) * (freq[k + 1] - freq[k]);
    out.push_back({f, rising});
  }
  return out;
}

// The digits a crossing's frequency is labelled with: kilohertz, more in
// a band narrower than a hundred of them.
int crossing_decimals(double span_mhz) {
  return std::clamp(static_cast<int>(std::ceil(-std::log10(span_mhz / 100))), 3, 6);
}

void legend(std::string& svg, const SwrAxes& a, const std::vector<Curve>& curves) {
  struct Entry {
    const char* colour;
    const char* style;
    const char* words;
  };
  std::vector<Entry> entries;
  entries.reserve(curves.size() + 1);
  for (const Curve& c : curves) entries.push_back({c.colour, c.style, c.words});
  entries.push_back({table_colour, "stroke-dasharray=\"2 3\"", "the table's frequencies"});
  std::size_t longest = 0;
  for (const Entry& e : entries) longest = std::max(longest, std::string_view(e.words).size());
  // Inside the panel's top right corner on a white ground of its own, so
  // that neither a curve nor the 1.5 and 2 labels run into it; wide enough
  // for its words at 13 pixels, and their marks.
  const double width = 52 + 6.7 * static_cast<double>(longest);
  const double left = a.left + a.width - width - 8;
  put(svg,
      "<rect x=\"@\" y=\"@\" width=\"@\" height=\"@\" fill=\"white\" fill-opacity=\"0.9\" "
      "stroke=\"#c0c0c0\"/>\n",
      {left, a.top + 6, width, 18 * static_cast<double>(entries.size()) + 4});
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const double y = a.top + 20 + 18 * static_cast<double>(k);
    put(svg, "<line x1=\"@\" y1=\"@\" x2=\"@\" y2=\"@\" stroke=\"@\" @/>\n",
        {left + 8, y, left + 38, y, entries[k].colour, entries[k].style});
    text_at(svg, left + 44, y + 4, "start", entries[k].words);
  }
}

void swr_panel(std::string& svg, const SwrAxes& a, const DesignSweep& sweep,
               const std::vector<Curve>& curves, double z0) {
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
  frequency_ticks(svg, a, a.last_mhz - a.first_mhz);
  for (const double s : {1.5, 2.0})
    line(svg, a.left, y_of(a, s), right, y_of(a, s),
         "stroke=\"" + std::string(limit_colour) + "\" stroke-dasharray=\"6 4\" data-swr=\"" +
             shortest_text(s) + "\"");
  text_at(svg, right + 4, y_of(a, 1.5) + 4, "start", "1.5");
  text_at(svg, right + 4, y_of(a, 2) + 4, "start", "2");
  put(svg, "<g id=\"table\" stroke=\"@\">\n", {table_colour});
  for (const float f : sweep.table_mhz) {
    if (!within(a, f)) continue;
    const double x = std::clamp(x_of(a, f), a.left, right);
    line(svg, x, a.top, x, bottom,
         "stroke-dasharray=\"2 3\" data-mhz=\"" + shortest_text(f) + "\"");
  }
  put(svg,
      "</g>\n<rect x=\"@\" y=\"@\" width=\"@\" height=\"@\" fill=\"none\" stroke=\"black\"/>\n"
      "<clipPath id=\"band\"><rect x=\"@\" y=\"@\" width=\"@\" height=\"@\"/></clipPath>\n"
      "<g clip-path=\"url(#band)\">\n",
      {a.left, a.top, a.width, a.height, a.left, a.top - 2, a.width, a.height + 4});
  // The feed line's curves first, then before and after the design: the
  // feed line at its transmitter's end may be the curve after the design
  // itself, which stays on top.
  std::vector<std::size_t> order;
  for (std::size_t k = 2; k < curves.size(); ++k) order.push_back(k);
  order.push_back(0);
  order.push_back(1);
  for (const std::size_t k : order)
    put(svg, "<path id=\"@\" fill=\"none\" stroke=\"@\" @ d=\"@\"/>\n",
        {curves[k].id, curves[k].colour, curves[k].style,
         swr_path(a, sweep.freq_mhz, curves[k].swr)});
  svg += "</g>\n";

  Labels labels;
  // Where the curve after the design crosses SWR 1.5 and 2, each label on
  // the side away from the stretch below the limit.
  const std::vector<double>& after = curves[1].swr;
  const int decimals = crossing_decimals(a.last_mhz - a.first_mhz);
  svg += "<g id=\"crossings\" font-size=\"11\">\n";
  for (const double limit : {2.0, 1.5})
    for (const Crossing& c : crossings(sweep.freq_mhz, after, limit)) {
      if (!within(a, c.mhz)) continue;
      const double x = x_of(a, c.mhz), y = y_of(a, limit);
      put(svg,
          "<circle cx=\"@\" cy=\"@\" r=\"3\" fill=\"white\" stroke=\"@\" data-mhz=\"@\" "
          "data-swr=\"@\"/>\n",
          {x, y, limit_colour, shortest_text(c.mhz), shortest_text(limit)});
      char words[32];
      std::snprintf(words, sizeof words, "%.*f", decimals, c.mhz);
      // Outward, unless that leaves the panel.
      const double room = Labels::width(words) + 5;
      const bool to_right = c.rising ? x + room <= right : x - room < a.left;
      labels.place(svg, {to_right ? x + 5 : x - 5, y + 13}, {0, 12}, to_right ? "start" : "end",
                   words);
    }
  svg += "</g>\n";
  // The table's frequencies on the curve after the design.
  put(svg, "<g id=\"table-labels\" font-size=\"11\" fill=\"@\">\n", {table_colour});
  for (std::size_t k = 0; k < sweep.table_mhz.size() && k < sweep.table_matched_ohm.size(); ++k) {
    const float f = sweep.table_mhz[k];
    if (!within(a, f)) continue;
    const Complex z = sweep.table_matched_ohm[k];
    const double x = std::clamp(x_of(a, f), a.left, right);
    const double y = y_of(a, finite(z) ? swr_of(z, z0) : NAN);
    put(svg, "<circle cx=\"@\" cy=\"@\" r=\"2.5\" data-mhz=\"@\"/>\n", {x, y, shortest_text(f)});
    // Above the point, or below it where it lies at the top of the panel.
    const bool below = y < a.top + 20;
    labels.place(svg, {x, below ? y + 15 : y - 7}, {0, below ? 12.0 : -12.0}, "middle",
                 shortest_text(f));
  }
  svg += "</g>\n";
  legend(svg, a, curves);
  svg += "</g>\n";
}

// The whole sweep under the band's plot: its curves before and after the
// design, thin, and the band shaded.
void sweep_strip(std::string& svg, const SwrAxes& s, const SwrAxes& band, const DesignSweep& sweep,
                 const std::vector<Curve>& curves) {
  put(svg, "<g id=\"sweep\" data-area=\"@ @ @ @\" data-mhz=\"@ @\" data-swr=\"1 @\">\n",
      {s.left, s.top, s.width, s.height, shortest_text(s.first_mhz), shortest_text(s.last_mhz),
       shortest_text(s.top_swr)});
  const double from = std::clamp(x_of(s, band.first_mhz), s.left, s.left + s.width);
  const double to = std::clamp(x_of(s, band.last_mhz), s.left, s.left + s.width);
  put(svg, "<rect id=\"sweep-band\" x=\"@\" y=\"@\" width=\"@\" height=\"@\" fill=\"#dde8f8\"/>\n",
      {from, s.top, std::max(to - from, 1.0), s.height});
  frequency_ticks(svg, s, s.last_mhz - s.first_mhz);
  put(svg, "<rect x=\"@\" y=\"@\" width=\"@\" height=\"@\" fill=\"none\" stroke=\"black\"/>\n",
      {s.left, s.top, s.width, s.height});
  text_at(svg, s.left + s.width + 8, s.top + s.height / 2 + 4, "start",
          "the whole sweep, the band shaded");
  for (std::size_t k = 0; k < 2; ++k)
    put(svg, "<path id=\"sweep-@\" fill=\"none\" stroke=\"@\" stroke-width=\"1\" d=\"@\"/>\n",
        {std::string_view(curves[k].id).substr(4), curves[k].colour,
         swr_path(s, sweep.freq_mhz, curves[k].swr)});
  svg += "</g>\n";
}

double highest_swr(const SwrAxes& a, const std::vector<double>& freq,
                   const std::vector<Curve>& curves) {
  double highest = 1;
  for (const Curve& c : curves)
    for (std::size_t k = 0; k < freq.size(); ++k)
      if (within(a, freq[k]) && std::isfinite(c.swr[k])) highest = std::max(highest, c.swr[k]);
  return std::clamp(std::ceil(highest), 3.0, most_top_swr);
}

// A span of some width around a single frequency.
PlotSpan widened(double first, double last) {
  if (first < last) return {first, last};
  const double f = std::isfinite(first) ? first : 1;
  const double half = std::max(std::fabs(f) * 0.01, 1e-6);
  return {f - half, f + half};
}

PlotSpan sweep_span(const DesignSweep& sweep) {
  double first = INFINITY, last = -INFINITY;
  for (const double f : sweep.freq_mhz)
    if (std::isfinite(f)) first = std::min(first, f), last = std::max(last, f);
  return widened(first, last);
}

}  // namespace

PlotSpan plot_span(const DesignSweep& sweep, const std::optional<Band>& band) {
  if (band && band->low_mhz < band->high_mhz) return {band->low_mhz, band->high_mhz};
  const PlotSpan whole = sweep_span(sweep);
  double low = INFINITY, high = -INFINITY;
  for (const float f : sweep.table_mhz)
    if (std::isfinite(f)) low = std::min(low, double(f)), high = std::max(high, double(f));
  if (!(low < high)) return whole;
  const double tenth = (high - low) / 10;
  if (!sweep.measured) return {low - tenth, high + tenth};
  const PlotSpan span{std::max(low - tenth, whole.first_mhz),
                      std::min(high + tenth, whole.last_mhz)};
  return span.first_mhz < span.last_mhz ? span : whole;
}

OutputText plot_svg(const DesignSweep& sweep, const std::vector<std::string>& description,
                    double z0, const std::optional<Band>& band) {
  if (sweep.freq_mhz.empty()) return {"", "not written: no points"};
  std::vector<Curve> curves{
      {"swr-before", before_colour, "stroke-width=\"1.5\"", "before",
       swr_curve(sweep.load_ohm, z0)},
      {"swr-after", after_colour, "stroke-width=\"2\"", "after the design",
       swr_curve(sweep.matched_ohm, z0)},
  };
  if (const auto& feed = sweep.feed_line) {
    curves.push_back({"line-antenna", feed_line_colour,
                      "stroke-width=\"1.5\" stroke-dasharray=\"5 3\"", "feed line at the antenna",
                      swr_curve(feed->antenna_end_ohm, feed->z0_ohm)});
    curves.push_back({"line-transmitter", feed_line_colour, "stroke-width=\"1.5\"",
                      "feed line at the transmitter",
                      swr_curve(feed->transmitter_end_ohm, feed->z0_ohm)});
  }
  const PlotSpan span = plot_span(sweep, band);
  SwrAxes axes;
  axes.first_mhz = span.first_mhz;
  axes.last_mhz = span.last_mhz;
  axes.top_swr = highest_swr(axes, sweep.freq_mhz, curves);

  // The strip, where the measured sweep reaches beyond the band.
  const PlotSpan whole = sweep_span(sweep);
  const bool strip = sweep.measured && (whole.first_mhz < axes.first_mhz - 1e-9 * whole.last_mhz ||
                                        whole.last_mhz > axes.last_mhz + 1e-9 * whole.last_mhz);
  SwrAxes strip_axes = axes;
  strip_axes.top = axes.top + axes.height + strip_gap;
  strip_axes.height = strip_height;
  strip_axes.first_mhz = whole.first_mhz;
  strip_axes.last_mhz = whole.last_mhz;
  strip_axes.top_swr = highest_swr(strip_axes, sweep.freq_mhz, {curves[0], curves[1]});

  const double caption_top =
      (strip ? strip_axes.top + strip_axes.height : axes.top + axes.height) + 48;
  const double height = caption_top + 16 * static_cast<double>(description.size()) + 8;
  std::string svg;
  put(svg,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"@\" height=\"@\" viewBox=\"0 0 @ @\" "
      "font-family=\"sans-serif\" font-size=\"13\">\n<title>@</title>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
      {picture_width, height, picture_width, height,
       xml_text(description.empty() ? "smithcalc design" : description.front())});
  swr_panel(svg, axes, sweep, curves, z0);
  if (strip) sweep_strip(svg, strip_axes, axes, sweep, curves);
  // The chart shows the band's points; the rest of a wider sweep faintly.
  std::size_t from = 0, to = sweep.freq_mhz.size();
  if (strip) {
    while (from < to && !(sweep.freq_mhz[from] >= axes.first_mhz)) ++from;
    while (to > from && !(sweep.freq_mhz[to - 1] <= axes.last_mhz)) --to;
  }
  chart_panel(svg, sweep, z0, from, to, strip);
  svg +=
      "<g id=\"caption\" font-family=\"monospace\" font-size=\"12\" xml:space=\"preserve\" "
      "style=\"white-space:pre\">\n";
  for (std::size_t k = 0; k < description.size(); ++k)
    text_at(svg, axes.left, caption_top + 16 * static_cast<double>(k), "start", description[k]);
  svg += "</g>\n</svg>\n";
  return {svg, ""};
}

}  // namespace host
