/*
 * Writes the calculator's load points as Touchstone text of reflection coefficients against 50
 * ohm. Each write rebuilds the whole text from the global program state. Points without a
 * coefficient or a finite frequency are skipped, and standard error names them when that message
 * changes.
 */
#include "host/files/design_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "host/files/output_file.h"
#include "host/files/shortest_text.h"
#include "host/files/whole_file.h"
#include "host/network/reflection.h"
#include "state/program_state.h"

namespace host {
namespace {

// Must agree with the "R 50" of the header line and the "50 ohm" of the left-out message, which
// are both spelled out as text.
constexpr double reference_ohm = 50;

// The points the calculator's loops cover: 1 up to point_count, which need
// not be whole, and never past the last slot.
int point_total() {
  // With point_count 2.5 the loop stops at 2. Counting starts at slot 1, so the total is at most
  // point_slots - 1.
  int total = 0;
  while (double(total) + 1 <= smith::state.point_count && total + 1 < smith::point_slots) ++total;
  return total;
}

}  // namespace

DesignText design_touchstone(std::string_view written_at) {
  DesignText design;
  design.text = "! smithcalc design, written " + std::string(written_at) + "\n# MHz S RI R 50\n";
  for (int i = 1; i <= point_total(); ++i) {
    const auto gamma =
        reflection_of_impedance({smith::state.load_r[i], smith::state.load_x[i]}, reference_ohm);
    if (!gamma || !std::isfinite(smith::state.freq[i])) {
      design.left_out.push_back(i);
      continue;
    }
    design.text += shortest_text(smith::state.freq[i]) + " " + shortest_text(gamma->real()) + " " +
                   shortest_text(gamma->imag()) + "\n";
    ++design.written;
  }
  return design;
}

std::string left_out_text(const DesignText& design) {
  if (design.left_out.empty()) return {};
  std::string points;
  for (const int point : design.left_out)
    points += (points.empty() ? "" : ", ") + std::to_string(point);
  return (design.left_out.size() > 1 ? "points " : "point ") + points +
         " left out: no finite reflection coefficient against 50 ohm";
}

std::string time_now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // The text takes 23 characters and a terminator, within the 32.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

void DesignFile::write() {
  // With no points the file is not touched, so an earlier one stays as it was.
  if (!active() || point_total() == 0) return;
  const DesignText design = design_touchstone(time_now_text());
  std::string left_out = left_out_text(design);
  if (!left_out.empty()) left_out = path_ + ": " + left_out;
  if (!left_out.empty() && left_out != last_left_out_)
    std::fprintf(stderr, "smithcalc: %s\n", left_out.c_str());
  // Stored even when empty, so a message that went away is printed again if it returns.
  last_left_out_ = std::move(left_out);
  if (const auto written = write_whole_file(path_, design.text); !written)
    warning_.failed(written.error());
}

}  // namespace host
