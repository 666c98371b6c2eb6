/*
 * Supplies cables by name or by figures typed by the user, and computes their matched loss at a
 * frequency. Both kinds end in the same fit, which turns one or two loss figures into the two
 * coefficients that the loss methods evaluate. The parsing helpers return nothing on malformed
 * input, and their range checks keep zero divisors out of the fit.
 */
#include "host/network/cables.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

constexpr double metres_per_100ft = 30.48;
constexpr double db_per_neper = 8.685889638065035;  // 20 / ln 10

// Figures in dB per 100 ft at 30 and 150 MHz, as the compilations give
// them; the velocity factor where makers differ is the middle of theirs.
struct Row {
  const char* name;
  double z0;
  double db_30;
  double db_150;
  double vf;
};
constexpr Row rows[] = {
    {"RG-58", 50, 2.47, 5.63, 0.66},       {"RG-8X", 50, 1.96, 4.53, 0.80},
    {"RG-8", 50, 1.08, 2.53, 0.66},        {"RG-213", 50, 1.08, 2.53, 0.66},
    {"Belden 9913", 50, 0.68, 1.58, 0.84}, {"LMR-240", 50, 1.3, 3.0, 0.84},
    {"LMR-400", 50, 0.7, 1.5, 0.85},       {"LMR-600", 50, 0.4, 1.0, 0.87},
    {"RG-59", 75, 1.79, 4.11, 0.66},       {"RG-174", 50, 4.56, 10.3, 0.66},
};

const std::vector<Cable>& table() {
  // Built on the first call and kept until the program ends, so the span that cable_table returns
  // stays valid.
  static const std::vector<Cable> cables = [] {
    std::vector<Cable> out;
    // Converts dB per 100 ft to dB per 100 m: 2.47 * 100 / 30.48 is about 8.10.
    for (const Row& row : rows)
      out.push_back(cable_through(row.name, row.z0, row.vf,
                                  {row.db_30 * 100 / metres_per_100ft, 30},
                                  LossFigure{row.db_150 * 100 / metres_per_100ft, 150}));
    return out;
  }();
  return cables;
}

// The name without case, hyphens or blanks.
std::string folded(std::string_view name) {
  std::string out;
  for (const char c : name)
    if (c != '-' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A plain decimal number and nothing else: digits, one point, an exponent.
std::optional<double> number(std::string_view text) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  // Keeps out forms that strtod would accept, such as leading blanks, "inf", "nan" and
  // hexadecimal.
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' &&
        c != '-' && c != '+')
      return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod must have used the whole text: "1.2.3" stops after 1.2 and is refused. An overflow such
  // as 1e999 becomes infinity and is refused too.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Gives at least one piece, the whole text when `at` does not occur; neighbouring separators give
// an empty piece, which number() refuses.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const std::size_t stop = text.find(at, start);
    out.push_back(text.substr(start, stop == std::string_view::npos ? stop : stop - start));
    if (stop == std::string_view::npos) return out;
    start = stop + 1;
  }
}

std::optional<LossFigure> figure(std::string_view text) {
  const auto parts = split(text, '@');
  if (parts.size() != 2) return std::nullopt;
  const auto db = number(parts[0]);
  const auto mhz = number(parts[1]);
  // A loss of 0 is allowed, but the frequency must be positive because cable_through divides by
  // its square root.
  if (!db || !mhz || *db < 0 || *mhz <= 0) return std::nullopt;
  return LossFigure{*db, *mhz};
}

std::optional<Cable> cable_of_figures(std::string_view text) {
  const auto parts = split(text, ',');
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  const auto z0 = number(parts[0]);
  const auto vf = number(parts[1]);
  const auto first = figure(parts[2]);
  if (!z0 || !vf || !first || *z0 <= 0 || *vf <= 0 || *vf > 1) return std::nullopt;
  std::optional<LossFigure> second;
  if (parts.size() == 4) {
    second = figure(parts[3]);
    // Two figures at the same frequency would make the determinant in cable_through 0.
    if (!second || second->freq_mhz == first->freq_mhz) return std::nullopt;
  }
  return cable_through(std::string(text), *z0, *vf, *first, second);
}

}  // namespace

double Cable::loss_db_per_m(double freq_hz) const {
  const double f = freq_hz / 1e6;
  return std::fmax(0.0, a_db_per_m * std::sqrt(f) + b_db_per_m * f);
}

// One neper is about 8.686 dB, so 0.045 dB per metre is about 0.00518 nepers per metre.
double Cable::alpha_np_per_m(double freq_hz) const { return loss_db_per_m(freq_hz) / db_per_neper; }

Cable cable_through(std::string name, double z0_ohm, double vf, LossFigure first,
                    std::optional<LossFigure> second) {
  // With one figure the whole loss goes to the square root term: 4.5 dB per 100 m at 30 MHz gives
  // a = 0.045 / sqrt(30), about 0.00822, and b = 0.
  Cable cable{std::move(name), z0_ohm, vf, first.db_per_100m / 100 / std::sqrt(first.freq_mhz), 0};
  if (!second) return cable;
  // a sqrt(f1) + b f1 = l1 and a sqrt(f2) + b f2 = l2, per metre.
  const double s1 = std::sqrt(first.freq_mhz), s2 = std::sqrt(second->freq_mhz);
  const double l1 = first.db_per_100m / 100, l2 = second->db_per_100m / 100;
  // Cramer's rule for the two equations. For 4.5@30 and 10.5@150, det is about 454.2, a about
  // 0.00793 and b about 0.0000528, which gives 0.045 dB per metre back at 30 MHz. The frequencies
  // must be positive and differ.
  const double det = s1 * second->freq_mhz - s2 * first.freq_mhz;
  cable.a_db_per_m = (l1 * second->freq_mhz - l2 * first.freq_mhz) / det;
  cable.b_db_per_m = (s1 * l2 - s2 * l1) / det;
  return cable;
}

std::span<const Cable> cable_table() { return table(); }

// Table names win over figures. Whole folded names are compared, so "rg8" does not match RG-8X.
// The figures are parsed from the unfolded text, because folding would drop the minus sign of an
// exponent.
std::optional<Cable> cable_named(std::string_view name_or_figures) {
  const std::string key = folded(name_or_figures);
  for (const Cable& cable : table())
    if (folded(cable.name) == key) return cable;
  return cable_of_figures(name_or_figures);
}

}  // namespace host
