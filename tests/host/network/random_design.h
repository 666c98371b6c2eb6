// Random designs for the properties of the design model and its files:
// the keys of a session that enters random loads (or the demonstration
// antenna) and adds random sections of all thirteen kinds with random
// values, keeping most, dropping some and undoing a few.
#pragma once

#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "host/run/session_front.h"
#include "host/text/shortest_text.h"

namespace host {

// A session's front that shows nothing and ends where its keys do.
class QuietFront final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override {}
  void await_input(platform::WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override {}
};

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
inline std::string section_answers(char letter, Dice& dice) {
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

// The load entry: random loads (or the demonstration antenna), accepted.
inline std::string random_loads(Dice& dice) {
  if (dice.chance(0.1)) return "C\nA";  // the demonstration antenna
  const int n = 1 + dice.below(15);
  std::string keys = "C" + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) {
    keys += shortest_text(static_cast<float>(dice.log_uniform(0.3, 600))) + "\n";
    keys += shortest_text(static_cast<float>(dice.log_uniform(0.5, 3000))) + "\n";
    const double x = dice.chance(0.1) ? 0 : dice.log_uniform(0.1, 3000);
    keys += shortest_text(static_cast<float>(dice.chance(0.5) ? -x : x)) + "\n";
  }
  return keys + "A";
}

// Those loads, or `loads` when given, then up to six random sections.
inline std::string random_session(Dice& dice, std::string loads = "") {
  std::string keys = loads.empty() ? random_loads(dice) : std::move(loads);
  const int sections = dice.below(7);
  for (int k = 0; k < sections; ++k) {
    const char letter = static_cast<char>('A' + dice.below(13));
    keys += std::string("D") + letter + section_answers(letter, dice);
    keys += dice.chance(0.8) ? "A" : "B";
    if (dice.chance(0.1)) keys += "{Undo}";
  }
  return keys;
}

}  // namespace host
