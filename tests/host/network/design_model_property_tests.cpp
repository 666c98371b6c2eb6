// The design model against the calculator's own table: random designs of
// all thirteen sections with random values on random loads, typed into the
// real program through an undo session (keeping some sections, dropping
// others, undoing some), and at every one of the table's frequencies the
// model's impedance, from the loads and the kept sections the session
// tells of, is the one the table holds.
//
// Tolerance: the calculator rounds every value it stores to a float
// (2^-24 relative). Each such rounding moves the final impedance by at most
// 2^-24 times its sensitivity to that value, which the model itself gives
// by a finite difference: to the impedance entering each section, to the
// frequency and to every value the section uses, and, for the series line,
// to the reflection coefficients and the angle it stores as floats. Each
// term counts the roundings it stands for (the impedance stored and the
// denominator it was divided by; a reactance or electrical length and the
// value it is made of), and the bound is twice their sum: the first-order
// terms leave out products of two roundings and the roundings of double
// arithmetic, which are smaller by far.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "host/files/shortest_text.h"
#include "host/network/section_model.h"
#include "host/run/key_notation.h"
#include "host/run/undo_session.h"
#include "state/program_state.h"
#include "support/environment.h"

namespace host {
namespace {

using platform::SectionKind;
using platform::SectionNote;
using testing_support::from_environment;

class Front final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override {}
  void await_input(platform::WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override {}
};

constexpr double u = 0x1p-24;

struct Dice {
  std::mt19937_64 engine;
  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(engine); }
  double log_uniform(double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
  bool chance(double p) { return uniform(0, 1) < p; }
  int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(engine); }
  // A component value: mostly within a range, sometimes negative, as the
  // calculator takes any value typed.
  std::string value(double lo, double hi) {
    const float v = static_cast<float>(log_uniform(lo, hi) * (chance(0.08) ? -1 : 1));
    return shortest_text(v) + "\n";
  }
};

// The answers of section `letter` (the section menu's A to M).
std::string section_answers(char letter, Dice& dice) {
  const auto c = [&] { return dice.value(0.5, 20000); };
  const auto l = [&] { return dice.value(0.005, 200); };
  const auto r = [&] { return dice.value(0.5, 5000); };
  const auto line = [&] {
    return shortest_text(static_cast<float>(dice.log_uniform(10, 600))) + "\n" +
           shortest_text(static_cast<float>(dice.uniform(0.3, 1))) + "\n" +
           shortest_text(static_cast<float>(dice.log_uniform(0.5, 3000))) + "\n";
  };
  switch (letter) {
    case 'A':
    case 'F': return c();
    case 'B':
    case 'G': return l();
    case 'C':
    case 'D':
    case 'H':
    case 'I': return c() + l();
    case 'E': return line();
    case 'J': return line() + (dice.chance(0.5) ? "O\n" : "S\n");
    case 'K': return std::string(dice.chance(0.5) ? "U\n" : "D\n") + dice.value(0.05, 20);
    default: return r();  // L, M
  }
}

std::string random_session(Dice& dice) {
  std::string keys;
  if (dice.chance(0.1)) {
    keys = "C\nA";  // the demonstration antenna
  } else {
    const int n = 1 + dice.below(15);
    keys = "C" + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
      keys += shortest_text(static_cast<float>(dice.log_uniform(0.3, 600))) + "\n";
      keys += shortest_text(static_cast<float>(dice.log_uniform(0.5, 3000))) + "\n";
      const double x = dice.chance(0.1) ? 0 : dice.log_uniform(0.1, 3000);
      keys += shortest_text(static_cast<float>(dice.chance(0.5) ? -x : x)) + "\n";
    }
    keys += "A";
  }
  const int sections = dice.below(7);
  for (int k = 0; k < sections; ++k) {
    const char letter = static_cast<char>('A' + dice.below(13));
    keys += std::string("D") + letter + section_answers(letter, dice);
    keys += dice.chance(0.8) ? "A" : "B";
    if (dice.chance(0.1)) keys += "{Undo}";
  }
  return keys;
}

// The values a section uses, each to be nudged in turn.
std::vector<float SectionNote::*> values_of(SectionKind kind) {
  using S = SectionNote;
  switch (kind) {
    case SectionKind::series_c:
    case SectionKind::shunt_c: return {&S::c_pf};
    case SectionKind::series_l:
    case SectionKind::shunt_l: return {&S::l_uh};
    case SectionKind::series_r:
    case SectionKind::shunt_r: return {&S::r_ohm};
    case SectionKind::series_line:
    case SectionKind::shunt_stub: return {&S::line_z0_ohm, &S::line_vf, &S::line_len_cm};
    case SectionKind::transformer: return {&S::transform_ratio};
    default: return {&S::c_pf, &S::l_uh};
  }
}

using Impedance = std::complex<double>;

// How far the calculator's float roundings can move the impedance after
// all sections from its value in exact arithmetic.
double tolerance(const std::vector<SectionNote>& sections, double f, Impedance load) {
  const double h = 1e-6;
  const auto through = [&](std::size_t from, Impedance z) {
    for (std::size_t k = from; k < sections.size(); ++k) z = section_impedance(sections[k], f, z);
    return z;
  };
  const Impedance end = through(0, load);
  // The change of the end when the impedance after section `k - 1` is z.
  const auto moved = [&](std::size_t from, Impedance z) {
    return std::abs(through(from, z) - end);
  };
  double sum = 2 * (std::abs(end.real()) + std::abs(end.imag()));
  Impedance z = load;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const SectionNote& s = sections[k];
    if (k > 0) {
      sum += 2 * moved(k, {z.real() * (1 + h), z.imag()}) / h;
      sum += 2 * moved(k, {z.real(), z.imag() * (1 + h)}) / h;
    }
    sum += 2 * moved(k + 1, section_impedance(s, f * (1 + h), z)) / h;
    for (float SectionNote::*value : values_of(s.kind)) {
      SectionNote nudged = s;
      nudged.*value = static_cast<float>(s.*value * (1 + h));
      // Too small a value for the nudge to reach the float: a double one.
      if (nudged.*value == s.*value) continue;
      const double step = (double(nudged.*value) - s.*value) / s.*value;
      sum += moved(k + 1, section_impedance(nudged, f, z)) / step;
    }
    const Impedance after = section_impedance(s, f, z);
    if (s.kind == SectionKind::series_line) {
      // The reflection coefficients against the line and the turned angle
      // (degrees), each stored as a float.
      const double z0 = s.line_z0_ohm;
      const auto of_gamma = [z0](Impedance g) { return z0 * (1.0 + g) / (1.0 - g); };
      const Impedance g_in = (z - z0) / (z + z0);
      const Impedance g_out = (after - z0) / (after + z0);
      const double angle_deg = std::abs(std::arg(g_in) * 180 / std::numbers::pi) +
                               2 * electrical_length_rad(s, f) * 180 / calculator_pi + 180;
      // Rounded to floats: the real and imaginary parts and the size of
      // the one, the real and imaginary parts of the other.
      const double in_size = std::max(1.0, std::abs(g_in));
      const double out_size = std::max(1.0, std::abs(g_out));
      for (const Impedance step : {Impedance(h, 0), Impedance(0, h)}) {
        sum += 2 * in_size * moved(k, of_gamma(g_in + step)) / h;
        sum += out_size * moved(k + 1, of_gamma(g_out + step)) / h;
      }
      sum += moved(k + 1, of_gamma(g_out * std::polar(1.0, h))) / h * angle_deg * std::numbers::pi /
             180;
    }
    z = after;
  }
  return 2 * u * sum;
}

TEST(DesignModel, AgreesWithTheTableOfRandomDesigns) {
  const std::uint64_t seed = from_environment("SMITHCALC_DESIGN_SEED", 20261224);
  const std::uint64_t sessions = from_environment("SMITHCALC_DESIGN_SESSIONS", 400);
  Dice dice{std::mt19937_64(seed)};
  int compared = 0;
  int kinds_kept[14] = {};
  int not_finite = 0;
  for (std::uint64_t n = 0; n < sessions; ++n) {
    const std::string keys = random_session(dice);
    SCOPED_TRACE("session " + std::to_string(n) + " of seed " + std::to_string(seed) + ": " + keys);
    const auto inputs = parse_inputs(keys);
    ASSERT_TRUE(inputs) << inputs.error();
    Front front;
    UndoSession session(front);
    for (const Input& input : *inputs) session.type(input);
    ASSERT_EQ(session.run(), platform::exit_script_ended);
    const DesignRecord& design = session.design();
    ASSERT_FALSE(design.computed) << "the session ended at a main menu";
    ASSERT_EQ(design.loads.size(), static_cast<std::size_t>(smith::state.point_count));
    for (const SectionNote& s : design.sections) ++kinds_kept[static_cast<int>(s.kind)];
    for (std::size_t i = 0; i < design.loads.size(); ++i) {
      const platform::LoadPoint& load = design.loads[i];
      const Impedance table(smith::state.load_r[i + 1], smith::state.load_x[i + 1]);
      if (!std::isfinite(table.real()) || !std::isfinite(table.imag())) {
        ++not_finite;  // the calculator overflowed or divided by zero there
        continue;
      }
      const Impedance model =
          design_impedance(design.sections, load.freq_mhz, {load.r_ohm, load.x_ohm});
      const double allowed = tolerance(design.sections, load.freq_mhz, {load.r_ohm, load.x_ohm});
      ASSERT_LE(std::abs(model - table), allowed) << "point " << i + 1 << " at " << load.freq_mhz
                                                  << " MHz: model " << model << ", table " << table;
      ++compared;
    }
  }
  EXPECT_GT(compared, 2000);
  EXPECT_LT(not_finite, compared / 50) << "too few points the calculator could compute";
  for (int kind = 1; kind <= 13; ++kind)
    EXPECT_GT(kinds_kept[kind], 10) << "section kind " << kind << " was seldom kept";
}

}  // namespace
}  // namespace host
