// The plot's Smith chart panel.
#include <cmath>
#include <optional>
#include <vector>

#include "host/design/plot_parts.h"
#include "host/network/reflection.h"
#include "host/text/shortest_text.h"

namespace host::plot {
namespace {

// The chart's centre and radius in the picture's pixels.
constexpr double chart_x = 800, chart_y = 200, chart_r = 140;

// The reflection of `z` against z0, where it lies on the chart (or just
// beyond its rim).
std::optional<Complex> on_chart(Complex z, double z0) {
  const auto g = reflection_of_impedance(z, z0);
  if (!g || std::abs(*g) > 1.02) return std::nullopt;
  return g;
}

// The reflections against z0 on the chart of the points `from` to `to`, a
// point kept where it lies at least `spacing` pixels from the last one kept.
std::string chart_path(const std::vector<Complex>& z, double z0, std::size_t from, std::size_t to) {
  for (double spacing = 0.75;; spacing *= 2) {
    std::string d;
    std::size_t points = 0;
    bool open = false;
    double last_x = 0, last_y = 0;
    for (std::size_t k = from; k < to; ++k) {
      const auto g = on_chart(z[k], z0);
      if (!g) {
        open = false;
        continue;
      }
      const double x = chart_x + chart_r * g->real(), y = chart_y - chart_r * g->imag();
      if (open && std::hypot(x - last_x, y - last_y) < spacing && k + 1 < to) continue;
      put(d, open ? "L@ @" : "M@ @", {x, y});
      open = true;
      last_x = x;
      last_y = y;
      ++points;
    }
    if (points <= 4000) return d;
  }
}

// Dots at the first and the last of the points `from` to `to` that lie on
// the chart.
void chart_ends(std::string& svg, const std::vector<Complex>& z, double z0, std::size_t from,
                std::size_t to, const char* colour) {
  const auto dot = [&](const Complex& g) {
    put(svg, "<circle cx=\"@\" cy=\"@\" r=\"2.5\" fill=\"@\"/>\n",
        {chart_x + chart_r * g.real(), chart_y - chart_r * g.imag(), colour});
  };
  for (std::size_t k = from; k < to; ++k)
    if (const auto g = on_chart(z[k], z0)) {
      dot(*g);
      break;
    }
  for (std::size_t k = to; k-- > from;)
    if (const auto g = on_chart(z[k], z0)) {
      dot(*g);
      break;
    }
}

// The table's frequencies at their points after the design, each label
// outward from the chart's centre.
void table_labels(std::string& svg, const DesignSweep& sweep, double z0) {
  svg += "<g id=\"chart-table\" font-size=\"11\" fill=\"#2a9d2a\">\n";
  Labels labels;
  for (std::size_t k = 0; k < sweep.table_mhz.size() && k < sweep.table_matched_ohm.size(); ++k) {
    const auto g = on_chart(sweep.table_matched_ohm[k], z0);
    if (!g) continue;
    const double x = chart_x + chart_r * g->real(), y = chart_y - chart_r * g->imag();
    const std::string mhz = shortest_text(sweep.table_mhz[k]);
    put(svg, "<circle cx=\"@\" cy=\"@\" r=\"2\" data-mhz=\"@\"/>\n", {x, y, mhz});
    const double size = std::abs(*g);
    const double ux = size > 0.05 ? g->real() / size : 0, uy = size > 0.05 ? -g->imag() / size : -1;
    const char* anchor = ux > 0.3 ? "start" : ux < -0.3 ? "end" : "middle";
    labels.place(svg, {x + 7 * ux, y + 7 * uy + 4}, {10 * ux, 10 * uy}, anchor, mhz);
  }
  svg += "</g>\n";
}

}  // namespace

void chart_panel(std::string& svg, const DesignSweep& sweep, double z0, std::size_t from,
                 std::size_t to, bool faint_rest) {
  put(svg, "<g id=\"chart\" data-centre=\"@ @\" data-radius=\"@\">\n", {chart_x, chart_y, chart_r});
  text_at(svg, chart_x, chart_y - chart_r - 14, "middle",
          "Smith chart, " + shortest_text(z0) + " ohm");
  put(svg,
      "<clipPath id=\"inside\"><circle cx=\"@\" cy=\"@\" r=\"@\"/></clipPath>\n"
      "<g fill=\"none\" stroke=\"#d0d0d0\" clip-path=\"url(#inside)\">\n",
      {chart_x, chart_y, chart_r});
  for (const double r : {0.2, 0.5, 1.0, 2.0, 5.0})
    put(svg, "<circle cx=\"@\" cy=\"@\" r=\"@\"/>\n",
        {chart_x + chart_r * r / (1 + r), chart_y, chart_r / (1 + r)});
  for (const double x : {0.2, 0.5, 1.0, 2.0, 5.0})
    for (const double sign : {1.0, -1.0})
      put(svg, "<circle cx=\"@\" cy=\"@\" r=\"@\"/>\n",
          {chart_x + chart_r, chart_y - sign * chart_r / x, chart_r / x});
  line(svg, chart_x - chart_r, chart_y, chart_x + chart_r, chart_y, "");
  put(svg, "</g>\n<circle cx=\"@\" cy=\"@\" r=\"@\" fill=\"none\" stroke=\"black\"/>\n",
      {chart_x, chart_y, chart_r});
  const std::size_t all = sweep.freq_mhz.size();
  if (faint_rest) {
    put(svg, "<path id=\"chart-sweep-before\" fill=\"none\" stroke=\"#d8d8d8\" d=\"@\"/>\n",
        {chart_path(sweep.load_ohm, z0, 0, all)});
    put(svg, "<path id=\"chart-sweep-after\" fill=\"none\" stroke=\"#b8cdee\" d=\"@\"/>\n",
        {chart_path(sweep.matched_ohm, z0, 0, all)});
  }
  put(svg, "<path id=\"chart-before\" fill=\"none\" stroke=\"@\" stroke-width=\"1.5\" d=\"@\"/>\n",
      {before_colour, chart_path(sweep.load_ohm, z0, from, to)});
  put(svg, "<path id=\"chart-after\" fill=\"none\" stroke=\"@\" stroke-width=\"2\" d=\"@\"/>\n",
      {after_colour, chart_path(sweep.matched_ohm, z0, from, to)});
  // A dot at each end of a path: a sweep whose impedance hardly moves is a
  // path of no length, and would not show at all.
  chart_ends(svg, sweep.load_ohm, z0, from, to, before_colour);
  chart_ends(svg, sweep.matched_ohm, z0, from, to, after_colour);
  table_labels(svg, sweep, z0);
  svg += "</g>\n";
}

}  // namespace host::plot
