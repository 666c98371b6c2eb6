// Which frequencies of a measurement go into the load entry, and whether
// the result table, with its one decimal, can tell them apart.
#include <algorithm>
#include <cmath>
#include <map>

#include "host/measurement/measured_loads.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

constexpr double hz_per_mhz = 1e6;
// The table's resolution, and so the smallest step between round frequencies.
constexpr double least_step_hz = 1e5;  // 0.1 MHz

// The multiples of `step_hz` from the first at or above `first` to the
// last at or below `last`, counted. Steps are whole numbers of Hz, so each
// multiple is exact.
struct Multiples {
  double first_index;
  double count;
};
Multiples multiples(double step_hz, double first, double last) {
  const double low = std::ceil(first / step_hz);
  const double high = std::floor(last / step_hz);
  return {low, std::max(0.0, high - low + 1)};
}

// The steps 1, 2, 5, 10, 20, 50 ... times the least.
class Steps {
 public:
  double hz() const { return mantissa_[index_] * decade_hz_; }
  void widen() {
    if (++index_ == 3) {
      index_ = 0;
      decade_hz_ *= 10;
    }
  }

 private:
  static constexpr double mantissa_[3] = {1, 2, 5};
  int index_ = 0;
  double decade_hz_ = least_step_hz;
};

std::string mhz_words(double hz) { return shortest_text(static_cast<float>(hz / hz_per_mhz)); }

FrequencyChoice round_frequencies(const std::vector<double>& measured) {
  const double first = measured.front();
  const double last = measured.back();
  FrequencyChoice choice;
  Steps steps;
  Multiples held = multiples(steps.hz(), first, last);
  // Far beyond 2^53 Hz a multiple is rounded: it stays inside the sweep.
  const auto inside = [&](double hz) { return std::clamp(hz, first, last); };
  if (held.count >= most_measured_loads) {
    for (;;) {
      Steps wider = steps;
      wider.widen();
      const Multiples next = multiples(wider.hz(), first, last);
      if (next.count < most_measured_loads) break;
      steps = wider;
      held = next;
    }
    // The 15 in the middle of those the sweep holds.
    const double start = held.first_index + std::floor((held.count - most_measured_loads) / 2);
    for (int k = 0; k < most_measured_loads; ++k)
      choice.hz.push_back(inside((start + k) * steps.hz()));
    return choice;
  }
  for (double k = 0; k < held.count; ++k)
    choice.hz.push_back(inside((held.first_index + k) * steps.hz()));
  if (choice.hz.empty()) choice.hz.push_back(first);
  const auto rows = choice.hz.size();
  choice.note = "the sweep from " + mhz_words(first) + " to " + mhz_words(last) + " MHz holds " +
                (held.count == 0 ? std::string("no frequency") : std::to_string(rows)) +
                " of one decimal, not 15: the table has " + std::to_string(rows) +
                (rows == 1 ? " row, at " + mhz_words(first) + " MHz" : " rows") + " " +
                std::string(other_frequencies_hint);
  return choice;
}

// "the table shows alike 7.05 and 7.1 MHz (as 7.1), 7.15 and 7.2 MHz (as
// 7.2)", or empty.
// DELIBERATE: such frequencies are typed all the same: the calculator
// keeps them apart, and the design file and its users need them.
std::string alike_note(const std::vector<double>& hz) {
  std::map<std::string, std::vector<double>> shown;
  std::vector<std::string> order;
  for (const double f : hz) {
    const std::string text = table_frequency_text(static_cast<float>(f / hz_per_mhz));
    auto& same = shown[text];
    if (same.empty()) order.push_back(text);
    same.push_back(f);
  }
  std::string groups;
  for (const std::string& text : order) {
    const std::vector<double>& same = shown[text];
    if (same.size() < 2) continue;
    std::string names;
    for (std::size_t i = 0; i < same.size(); ++i)
      names += (i == 0 ? "" : i + 1 == same.size() ? " and " : ", ") + mhz_words(same[i]);
    const std::size_t blank = text.find_last_of(' ');
    const std::string as = blank == std::string::npos ? text : text.substr(blank + 1);
    groups += (groups.empty() ? "" : ", ") + names + " MHz (as " + as + ")";
  }
  return groups.empty() ? "" : "the table shows alike " + groups;
}

}  // namespace

std::string table_frequency_text(float mhz) {
  constexpr int width = 7;
  if (!std::isfinite(mhz)) return std::string(width, '*');
  // As the table rounds: half a tenth added to the magnitude, the whole
  // part cut off, and the rest (plus one) written to 16 digits, of which
  // the first after the point is the tenth; a rest that rounds up to 2
  // leaves the tenth 0.
  const double a = std::fabs(double(mhz)) + 0.05;
  const double whole = std::floor(a);
  char rest[32];
  printf_text(rest, sizeof rest, a - whole + 1, PrintfForm::fixed, 15);
  const int tenth = rest[0] == '1' ? rest[2] - '0' : 0;
  const bool minus = mhz < 0 && (whole > 0 || tenth > 0);
  char digits[400];
  printf_text(digits, sizeof digits, whole, PrintfForm::fixed, 0);
  const std::string number = (minus ? "-" : "") + std::string(digits) + "." + char('0' + tenth);
  if (number.size() > width) return std::string(width, '*');
  return std::string(width - number.size(), ' ') + number;
}

FrequencyChoice chosen_frequencies(const PortReflection& data, const MeasurementChoice& choice) {
  FrequencyChoice chosen;
  if (!choice.at_mhz.empty()) {
    for (const double mhz : choice.at_mhz) chosen.hz.push_back(mhz * hz_per_mhz);
  } else if (data.frequency_hz.size() <= static_cast<std::size_t>(most_measured_loads)) {
    chosen.hz = data.frequency_hz;
  } else {
    chosen = round_frequencies(data.frequency_hz);
  }
  const std::string alike = alike_note(chosen.hz);
  if (!alike.empty()) chosen.note += (chosen.note.empty() ? "" : "; ") + alike;
  return chosen;
}

}  // namespace host
