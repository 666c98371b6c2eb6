#include "host/design/design_header.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "host/design/parts_list.h"
#include "host/text/shortest_text.h"

namespace host {
namespace {

// "101 frequencies from 6.9 to 7.4 MHz", each as `text` writes it.
template <typename Text>
std::string span_words(std::size_t count, double first_mhz, double last_mhz, Text text) {
  if (count == 0) return "no frequencies";
  if (count == 1) return "1 frequency, " + text(first_mhz) + " MHz";
  return std::to_string(count) + " frequencies from " + text(first_mhz) + " to " + text(last_mhz) +
         " MHz";
}

std::string source_words(const DesignRecord& design) {
  if (design.source) {
    const LoadSource& source = *design.source;
    const auto& hz = source.frequency_hz;
    return "source: " + one_line(source.name) + ", port " + std::to_string(source.port) + ", " +
           span_words(hz.size(), hz.empty() ? 0 : hz.front() / 1e6,
                      hz.empty() ? 0 : hz.back() / 1e6,
                      [](double mhz) { return shortest_text(mhz); });
  }
  const auto [low, high] =
      std::minmax_element(design.loads.begin(), design.loads.end(),
                          [](const auto& a, const auto& b) { return a.freq_mhz < b.freq_mhz; });
  return "source: typed loads, " +
         span_words(design.loads.size(), design.loads.empty() ? 0 : low->freq_mhz,
                    design.loads.empty() ? 0 : high->freq_mhz,
                    [](double mhz) { return shortest_text(static_cast<float>(mhz)); });
}

// The civil date and time of `seconds` since 1970 in UTC, worked out here
// (days to a proleptic Gregorian date in eras of 400 years): the page's
// runtime would otherwise bring its own gmtime and strftime.
std::string utc_text(long long seconds) {
  long long days = seconds / 86400;
  long long second = seconds % 86400;
  if (second < 0) {
    second += 86400;
    --days;
  }
  days += 719468;  // from 1970-03-01 back to 0000-03-01
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long of_era = days - era * 146097;
  const long long year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const long long of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long month_index = (5 * of_year + 2) / 153;  // March is 0
  const int day = static_cast<int>(of_year - (153 * month_index + 2) / 5 + 1);
  const int month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  const long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  char text[48];
  std::snprintf(text, sizeof text, "%lld-%02d-%02d %02d:%02d:%02d UTC", year, month, day,
                static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60));
  return text;
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return line;
}

std::string mhz_words(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g MHz", mhz);
  return text;
}

std::string time_now_text() {
  std::time_t now = std::time(nullptr);
  // The time of the sources, where a build asks for files that come out the
  // same at every run (reproducible-builds.org): whole seconds since 1970.
  // A page has no environment to be given one in (its runtime makes up a
  // few names, this one never).
#if !defined(__EMSCRIPTEN__)
  if (const char* given = std::getenv("SOURCE_DATE_EPOCH")) {
    const std::string_view digits(given);
    long long seconds = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
        digits.front() != '-' && seconds <= 253402300799)  // up to the year 9999
      now = static_cast<std::time_t>(seconds);
  }
#endif
  return utc_text(static_cast<long long>(now));
}

std::string lossy_words(const PartLosses& losses) {
  return "lossy model: coils of Q " + shortest_text(losses.coil_q) + ", capacitors of Q " +
         shortest_text(losses.cap_q) + ", lines " +
         (losses.cable ? "on " + one_line(losses.cable->name) : std::string("lossless"));
}

std::vector<std::string> design_description(const DesignRecord& design, std::string_view what,
                                            double normalising_ohm, std::string_view written_at,
                                            const PartLosses* lossy) {
  std::vector<std::string> lines;
  lines.push_back(std::string(what) + ", written " + std::string(written_at));
  if (lossy) lines.push_back(lossy_words(*lossy));
  lines.push_back(source_words(design));
  if (design.sections.empty()) {
    lines.push_back("parts: none, the loads as they are");
  } else {
    lines.push_back("parts, from the load to the transmitter:");
    for (std::size_t k = 0; k < design.sections.size(); ++k)
      lines.push_back("  " + std::to_string(k + 1) + ". " + part_words(design.sections[k]));
  }
  lines.push_back("normalising impedance " + shortest_text(normalising_ohm) + " ohm");
  return lines;
}

}  // namespace host
