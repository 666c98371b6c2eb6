// Random typing through the whole program. At every wait of the main menu
// each point's candidate impedance must equal its present one, and the
// fields the program only ever sets from typed whole numbers or constants
// must hold them. Seeded: SMITHCALC_SOAK_SEED and SMITHCALC_SOAK_KEYS repeat
// or lengthen a run; a failure names the seed and the last keys typed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "host/keys/key_notation.h"
#include "host/run/program_run.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "state/program_state.h"
#include "support/environment.h"
#include "support/fake_host.h"

namespace {

using platform::Key;
using smith::state;
using testing_support::from_environment;

// Keys in the proportions that get deep into the dialogues: menu letters,
// numbers with signs and exponents, many Enters, and the rest rarely.
class RandomKeys {
 public:
  explicit RandomKeys(std::uint64_t seed) : random_(seed) {}

  Key next() {
    const int pick = below(1000);
    if (pick < 180) return chr(letter("ABCDEFGHIJKLMNabcdefghijkl"));
    if (pick < 420) return chr(letter("0123456789"));
    if (pick < 480) return chr(letter(".+-EeDd"));
    if (pick < 520) return chr(' ');
    if (pick < 690) return chr(13);
    if (pick < 740) return chr(8);
    if (pick < 770) return chr(letter(",\"xyzXYZ!#$%&'()*/:;<=>?@[\\]^_`{|}~"));
    if (pick < 800) return chr(128 + below(128));
    if (pick < 840) return ext(scan_codes[below(sizeof scan_codes)]);
    if (pick < 850) return ext(below(256));
    if (pick < 880) {
      int c = 1 + below(31);  // control characters, 127 too; Ctrl-C apart
      if (c == 3) c = 127;
      return chr(c);
    }
    if (pick < 881 && below(20) == 0) return chr(3);
    return chr(letter("ABDFGKabdfgk"));
  }

  // Now and then a line longer than the reader takes.
  bool long_line() { return below(4000) == 0; }
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

 private:
  static Key chr(int c) { return {static_cast<std::uint8_t>(c), 0}; }
  static Key ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }
  char letter(const char* set) { return set[below(static_cast<int>(std::strlen(set)))]; }

  // F1-F12, Home, arrows, PgUp/PgDn, End, Ins, Del, Shift-/Ctrl-/Alt-F1.
  static constexpr std::uint8_t scan_codes[] = {59,  60,  61, 62, 63,  64, 65, 66, 67, 68,
                                                133, 134, 71, 72, 73,  75, 77, 79, 80, 81,
                                                82,  83,  84, 94, 104, 16, 30, 44};
  std::mt19937_64 random_;
};

bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool row_starts(int row, int column, const char* text) {
  for (int k = 0; text[k]; ++k)
    if (platform::screen.chars[row][column + k] != static_cast<std::uint8_t>(text[k])) return false;
  return true;
}

// Zero, overflow at once or after one operation, the smallest numbers, and
// values whose formulas divide by zero or meet a quarter wave.
constexpr const char* edge_values[] = {"0",    "-0",      "1E38",   "-3.4E38", "1E-38",  "1.4E-45",
                                       "1E19", "-1E19",   "3E-20",  "1",       "-1",     "50",
                                       "1E10", ".000001", "90",     "180",     "114.13", "1E-7",
                                       "2E37", "-50",     "  7 5 ", "100",     "D",      "U"};

// Feeds random keys in small chunks and checks the state at the main menu.
class Soak {
 public:
  Soak(std::uint64_t seed, std::uint64_t keys) : keys_(seed), seed_(seed), target_(keys) {
    host.on_wait = [this](platform::WaitKind kind) {
      if (kind == platform::WaitKind::key && at_main_menu()) {
        ++menu_waits;
        check_state();
      }
      if (failed) platform::end_run(platform::exit_script_ended);
    };
    host.on_no_key = [this] {
      if (typed < target_) type_more();
    };
    host.on_print = [this](std::string_view bytes) { printed += bytes.size(); };
  }

  testing_support::FakeHost host;
  std::uint64_t typed = 0;
  std::uint64_t menu_waits = 0;
  std::uint64_t printed = 0;
  bool failed = false;

 private:
  void type_more() {
    if (keys_.long_line()) {
      const int length = 250 + keys_.below(60);
      for (int k = 0; k < length; ++k) type({static_cast<std::uint8_t>('0' + keys_.below(10)), 0});
    }
    // Now and then a whole answer that reaches the edges of the arithmetic.
    if (keys_.below(8) == 0) {
      for (const char c : std::string_view(edge_values[keys_.below(std::size(edge_values))]))
        type({static_cast<std::uint8_t>(c), 0});
      type({13, 0});
    }
    for (int k = 0; k < 16; ++k) type(keys_.next());
  }

  static bool at_main_menu() {
    return row_starts(0, 9, "-- MENU --") && row_starts(18, 4, "Choice (A-K): ") &&
           platform::screen.cursor_row == 18 && platform::screen.cursor_column == 18;
  }

  void type(Key key) {
    platform::push_key(key);
    ++typed;
    recent_.push_back(key);
    if (recent_.size() > 400) recent_.pop_front();
  }

  void fail(const std::string& what) {
    std::string keys;
    for (const Key key : recent_) keys += host::key_to_notation(key);
    ADD_FAILURE() << what << "\nseed " << seed_ << " (SMITHCALC_SOAK_SEED), after " << typed
                  << " keys; the last keys typed, in key notation:\n"
                  << keys;
    failed = true;
  }

  void check_state() {
    std::ostringstream problems;
    for (int i = 1; i < smith::point_slots; ++i) {
      if (!same(state.new_r[i], state.load_r[i]) || !same(state.new_x[i], state.load_x[i]))
        problems << "point " << i << ": candidate " << state.new_r[i] << " " << state.new_x[i]
                 << " but present " << state.load_r[i] << " " << state.load_x[i] << "\n";
    }
    const auto whole_in = [&](const char* name, float value, float low, float high) {
      if (!(value >= low && value <= high))
        problems << name << " is " << value << ", not in " << low << ".." << high << "\n";
    };
    // The count is typed, 1 to 15, and need not be whole.
    if (state.point_count != 0) whole_in("point_count", state.point_count, 1, 15);
    whole_in("printer_on", state.printer_on, 0, 1);
    if (state.printer_on != 0 && state.printer_on != 1)
      problems << "printer_on is " << state.printer_on << "\n";
    if (state.h_res != 640 || state.v_res != 480) problems << "screen size changed\n";
    if (state.pi_value != 3.14159f) problems << "pi_value is " << state.pi_value << "\n";
    if (state.demo_point_count != 15) problems << "demo_point_count changed\n";
    if (!std::isfinite(state.key_code)) problems << "key_code is " << state.key_code << "\n";
    for (const std::string* text :
         {&state.text_reg, &state.key_text, &state.chart_z0_text, &state.vswr_text})
      if (text->size() > 255) problems << "a text of " << text->size() << " characters\n";
    const std::string found = problems.str();
    if (!found.empty()) fail(found);
  }

  RandomKeys keys_;
  std::uint64_t seed_;
  std::uint64_t target_;
  std::deque<Key> recent_;
};

TEST(RandomKeySoak, MenuAlwaysSeesAcceptedOrDiscardedResults) {
  const std::uint64_t seed = from_environment("SMITHCALC_SOAK_SEED", 20261222);
  const std::uint64_t keys = from_environment("SMITHCALC_SOAK_KEYS", 200000);
  Soak soak(seed, keys);
  int runs = 0;
  int breaks = 0;
  // "L" and Ctrl-C end a run; the next starts from a fresh state.
  while (soak.typed < keys && !soak.failed) {
    const int status = host::run_program(soak.host);
    ++runs;
    if (status == platform::exit_break) ++breaks;
    ASSERT_TRUE(status == platform::exit_ok || status == platform::exit_break ||
                status == platform::exit_script_ended)
        << "status " << status << ", seed " << seed;
  }
  EXPECT_GE(soak.typed, keys);
  // The keys must reach the menu and the dialogues, not only refusals.
  EXPECT_GT(soak.menu_waits, keys / 100) << "seed " << seed;
  std::printf(
      "seed %llu: %llu keys, %d runs (%d by Ctrl-C), %llu menu waits, %d bells, %llu "
      "printer bytes\n",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(soak.typed), runs,
      breaks, static_cast<unsigned long long>(soak.menu_waits), soak.host.bells,
      static_cast<unsigned long long>(soak.printed));
}

}  // namespace
