// Undo and redo against plain typing: after any mix of keys, {Undo} and
// {Redo}, the screen, the program's state and the printer are those of the
// kept keys typed from a fresh start, the printer with the lines printed
// before each undo. The reference runs the program straight (no session)
// and finds the steps from its own record of the waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_values.h"
#include "child_process.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "host/run/program_run.h"
#include "host/run/screen_text.h"
#include "host/session/kept_session.h"
#include "host/session/session_keeper.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "services/graphics.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/environment.h"
#include "support/fake_host.h"

namespace host {
namespace {

using platform::Key;
using platform::WaitKind;
using testing_support::from_environment;

// Everything a later key could depend on, bit for bit.
std::string program_state() {
  std::ostringstream out;
  const auto bits = [&](float f) { out << std::bit_cast<std::uint32_t>(f) << ' '; };
  const auto floats = [&](const float* f, int n) {
    for (int i = 0; i < n; ++i) bits(f[i]);
  };
  const smith::ProgramState& s = smith::state;
  for (const float f : {s.h_res,
                        s.v_res,
                        s.h_pos,
                        s.v_pos,
                        s.num_reg,
                        s.width_reg,
                        s.option_reg,
                        s.key_code,
                        s.point_count,
                        s.point_index,
                        s.chart_z0,
                        s.vswr_value,
                        s.printer_on,
                        s.last_l_uh,
                        s.last_c_pf,
                        s.last_r_ohm,
                        s.section_choice,
                        s.pi_value,
                        s.correction_factor,
                        s.aspect_factor,
                        s.line_z0,
                        s.line_vf,
                        s.line_len,
                        s.demo_point_count})
    bits(f);
  for (const float* a : {s.freq, s.load_r, s.load_x, s.new_r, s.new_x})
    floats(a, smith::point_slots);
  for (const std::string* t : {&s.text_reg, &s.key_text, &s.chart_z0_text, &s.vswr_text})
    out << '[' << *t << ']';
  for (const std::string& t : s.section_names) out << '[' << t << ']';
  const smith::ChartValues& c = smith::chart;
  for (const float f : {c.chart_diameter, c.circle_diameter, c.x_offset, c.y_offset, c.start_angle,
                        c.end_angle, c.angle_step, c.mark_half_size})
    bits(f);
  for (const float* a : {c.chart_den, c.chart_u, c.chart_v}) floats(a, smith::point_slots);
  static_assert(sizeof(smith::PixelPosition) % sizeof(float) == 0);
  floats(reinterpret_cast<const float*>(&smith::pixel), sizeof smith::pixel / sizeof(float));
  floats(reinterpret_cast<const float*>(&smith::last_point),
         sizeof smith::last_point / sizeof(float));
  out << " colour " << smith::current_colour();
  return out.str();
}

struct Ending {
  std::string screen;  // text, cursor and a digest of the pixels
  std::string state;
  std::string printed;
};

std::string screen_now() {
  const platform::Screen& s = platform::screen;
  return screen_text() + "cursor " + std::to_string(s.cursor_column) + "," +
         std::to_string(s.cursor_row) + (s.cursor_visible ? " on" : " off") + " chars " +
         std::string(reinterpret_cast<const char*>(&s.chars[0][0]), sizeof s.chars) + " pixels " +
         std::string(reinterpret_cast<const char*>(&s.pixels[0][0]), sizeof s.pixels);
}

// The row holds `text` and blanks after it.
bool row_is(int row, std::string_view text) {
  const auto* cells = platform::screen.chars[row];
  for (int column = 0; column < platform::text_columns; ++column) {
    const auto want = static_cast<std::size_t>(column) < text.size()
                          ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(column)])
                          : std::uint8_t{' '};
    if (cells[column] != want && !(want == ' ' && cells[column] == 0)) return false;
  }
  return true;
}

// The program run straight with keys typed ahead, noting every wait.
struct PlainRun {
  struct Wait {
    WaitKind kind;
    bool main_menu;
  };
  explicit PlainRun(const std::vector<Key>& keys) {
    testing_support::FakeHost host;
    host.on_wait = [this](WaitKind kind) {
      const bool menu = kind == WaitKind::key && row_is(0, "         -- MENU --") &&
                        row_is(18, "    Choice (A-K):");
      waits.push_back({kind, menu});
    };
    status = run_program(host, [&] {
      for (const Key key : keys) platform::push_key(key);
    });
    printed = host.printed;
    ending = {screen_now(), program_state(), printed};
  }

  int status = 0;
  std::vector<Wait> waits;
  std::string printed;
  Ending ending;
};

// The steps of a session as the user means them, worked out on plain runs.
// With `end_is_a_step`, End (L at the main menu) is a step: keys after it
// go nowhere, and an undo takes it back.
class Reference {
 public:
  explicit Reference(bool end_is_a_step = false) : end_is_a_step_(end_is_a_step) {}
  void key(Key k) {
    if (ended_) return;
    kept_.push_back(k);
    redo_.clear();
    if (end_is_a_step_ && (k == Key{'L', 0} || k == Key{'l', 0}))
      ended_ = PlainRun(kept_).status == platform::exit_ok;
    ends_ += ended_;
  }
  void undo() {
    if (ended_) {
      redo_.emplace_back(kept_.end() - 1, kept_.end());
      kept_.pop_back();
      ended_ = false;
      return;
    }
    // The waits of a longer run hold those of its first keys.
    if (known_waits_.empty() || kept_.size() > known_keys_.size() ||
        !std::equal(kept_.begin(), kept_.end(), known_keys_.begin())) {
      known_keys_ = kept_;
      known_waits_ = PlainRun(kept_).waits;
    }
    const std::vector<PlainRun::Wait>& waits = known_waits_;
    std::size_t here = kept_.size();
    ASSERT_GT(waits.size(), here);
    const PlainRun::Wait now = waits[here];
    std::size_t back = here;
    bool found = false;
    while (back > 0 && !found) {
      const PlainRun::Wait& w = waits[--back];
      if (now.kind == WaitKind::line_continue)
        found = w.kind == WaitKind::line_start;
      else if (now.main_menu)
        found = w.main_menu;
      else
        found = w.kind != WaitKind::line_continue;
    }
    if (!found) return;
    redo_.emplace_back(kept_.begin() + static_cast<std::ptrdiff_t>(back), kept_.end());
    kept_.resize(back);
  }
  void redo() {
    if (redo_.empty()) return;
    kept_.insert(kept_.end(), redo_.back().begin(), redo_.back().end());
    redo_.pop_back();
    // Only the End itself is put back at the end of a session.
    if (end_is_a_step_ && redo_.empty() && !kept_.empty() &&
        (kept_.back() == Key{'L', 0} || kept_.back() == Key{'l', 0}))
      ended_ = PlainRun(kept_).status == platform::exit_ok;
  }
  const std::vector<Key>& kept() const { return kept_; }
  bool ended() const { return ended_; }
  int ends() const { return ends_; }  // times the session reached its End

 private:
  bool end_is_a_step_;
  bool ended_ = false;
  int ends_ = 0;
  std::vector<Key> kept_;
  std::vector<std::vector<Key>> redo_;
  std::vector<Key> known_keys_;
  std::vector<PlainRun::Wait> known_waits_;
};

// Keys that reach deep into the dialogues. Ctrl-C (a break) is left out:
// it ends the run, after which there is nothing to undo; so is L (End),
// unless the session keeps End as a step.
class RandomSession {
 public:
  // `end_share`: the percentage of keys that are an End (L), none by default.
  explicit RandomSession(std::uint64_t seed, int end_share = 0)
      : random_(seed), end_share_(end_share) {}

  std::vector<Input> make(int keys) {
    std::vector<Input> out;
    for (int k = 0; k < keys; ++k) {
      out.emplace_back(next_key());
      const int pick = below(100);
      if (pick < 6) {
        for (int n = 1 + below(4); n > 0; --n) out.emplace_back(Step::undo);
        if (below(3) == 0)
          for (int n = 1 + below(3); n > 0; --n) out.emplace_back(Step::redo);
      } else if (pick < 8) {
        out.emplace_back(Step::redo);
      }
    }
    return out;
  }

 private:
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  char one_of(const char* set) { return set[below(static_cast<int>(std::strlen(set)))]; }

  Key next_key() {
    if (end_share_ > 0 && below(100) < end_share_) return {'L', 0};
    const int pick = below(100);
    if (pick < 22) return {static_cast<std::uint8_t>(one_of("ABCDEFGHIJKabcdefghijk")), 0};
    if (pick < 30) return {static_cast<std::uint8_t>(one_of("MNOPSUYmnopsuy")), 0};
    if (pick < 55) return {static_cast<std::uint8_t>(one_of("0123456789")), 0};
    if (pick < 62) return {static_cast<std::uint8_t>(one_of(".-E, x")), 0};
    if (pick < 82) return {13, 0};
    if (pick < 88) return {8, 0};
    if (pick < 91) return {27, 0};
    if (pick < 94) return {0, static_cast<std::uint8_t>(59 + below(10))};      // F1-F10
    if (pick < 96) return {static_cast<std::uint8_t>(one_of("\x1a\x19")), 0};  // codes 26, 25
    return {static_cast<std::uint8_t>(one_of("ABDFGK")), 0};
  }

  std::mt19937_64 random_;
  int end_share_;
};

// The session alone, keeping what it prints; it ends where its input does.
class QuietFront final : public SessionFront {
 public:
  void show_wait(WaitKind, platform::WaitPlace place) override { last_place = place; }
  void await_input(WaitKind) override {}
  void print(std::string_view bytes) override { printed += bytes; }
  void ring() override {}
  std::string printed;
  platform::WaitPlace last_place = platform::WaitPlace::other;
};

// Over all sessions: the copies kept, and how undos started: from a copy,
// from launch.
struct Starts {
  std::size_t kept = 0;
  std::size_t copies = 0;
  std::size_t launches = 0;
};

// How the pixels are drawn: as in the window and the page (replays
// deferred, the rest at once), every one at once, or every one deferred (as
// in the headless program) and flushed at the end.
enum class Pixels { replays_deferred, all_eager, all_deferred };

Ending run_session(const std::vector<Input>& inputs, std::size_t copy_spacing, Starts& starts,
                   bool end_is_a_step = false, Pixels pixels = Pixels::replays_deferred) {
  QuietFront front;
  UndoSession session(front, copy_spacing);
  if (end_is_a_step) session.keep_end_as_a_step();
  if (pixels == Pixels::all_eager) session.set_replay_drawing(platform::PixelDrawing::eager);
  for (const Input& input : inputs) session.type(input);
  if (pixels == Pixels::all_deferred) platform::set_pixel_drawing(platform::PixelDrawing::deferred);
  session.run();
  platform::set_pixel_drawing(platform::PixelDrawing::eager);
  starts.kept += session.copies();
  starts.copies += session.copy_starts();
  starts.launches += session.launch_starts();
  return {screen_now(), program_state(), front.printed};
}

// Each step typed once the run before it stood at its wait, and the
// program run on from there, as the browser page runs it.
Ending run_stepwise(const std::vector<Input>& inputs, bool end_is_a_step) {
  QuietFront front;
  UndoSession session(front);
  if (end_is_a_step) session.keep_end_as_a_step();
  int status = session.run();
  for (const Input& input : inputs) {
    const bool waits =
        status == platform::exit_script_ended || (end_is_a_step && status == platform::exit_ok);
    if (!waits) break;
    session.type(input);
    status = session.run_on();
  }
  return {screen_now(), program_state(), front.printed};
}

Ending run_headless(const std::vector<Input>& inputs) {
  HeadlessConfig config;
  config.keys = inputs;
  HeadlessHost headless(std::move(config));
  headless.run();
  return {screen_now(), program_state(), headless.printed()};
}

// Sessions kept by run_resumed that ended with End.
std::size_t kept_with_end = 0;

// The first half of the session typed in a window and kept as the window
// keeps it (ended by End where it stands at a main menu), then taken up
// and typed on. Its printer: what the first half printed when it was typed,
// then what was printed after taking it up.
Ending run_resumed(const std::vector<Input>& inputs) {
  const std::vector<Input> first(inputs.begin(),
                                 inputs.begin() + static_cast<std::ptrdiff_t>(inputs.size() / 2));
  QuietFront typed;
  {
    UndoSession session(typed);
    for (const Input& input : first) session.type(input);
    session.run();
  }
  const std::string dir = host_testing::make_temp_dir("undo");
  {
    SessionKeeper keeper(dir, nullptr);
    for (const Input& input : first) keeper.key(input);
    if (typed.last_place == platform::WaitPlace::main_menu) {
      keeper.key(Key{'L', 0});
      keeper.ended();
      ++kept_with_end;
    }
  }
  const auto kept = read_kept_session(kept_session_files(dir).front());
  EXPECT_TRUE(kept) << kept.error();
  std::filesystem::remove_all(dir);
  QuietFront front;
  UndoSession session(front);
  if (kept) resume_kept_session(*kept, session);
  for (std::size_t i = first.size(); i < inputs.size(); ++i) session.type(inputs[i]);
  session.run();
  return {screen_now(), program_state(), typed.printed + front.printed};
}

// Random sessions checked against plain typing of their kept keys. Each
// session runs with a copy at every menu wait (undos start at the copy they
// go back to, or just before it), with the hosts' spacing (long sessions pass
// several copies) and, unless End is a step, through the headless host and
// kept by a window at its middle, then taken up.
// Undos near the start go back before the first copy.
void check_random_sessions(std::uint64_t seed, std::uint64_t sessions, bool end_is_a_step) {
  RandomSession random(seed, end_is_a_step ? 3 : 0);
  std::uint64_t undos = 0;
  std::uint64_t ended = 0;
  Starts every_menu;
  Starts spaced;
  for (std::uint64_t n = 0; n < sessions; ++n) {
    const int keys = n % 8 == 7 ? 1200 : 120 + static_cast<int>(n % 7) * 40;
    const std::vector<Input> inputs = random.make(keys);
    // The printer keeps what each run of keys printed, undone or not.
    Reference reference(end_is_a_step);
    std::string printed;
    std::vector<Key> segment_start;
    const auto close_segment = [&] {
      const std::string before = PlainRun(segment_start).printed;
      const std::string after = PlainRun(reference.kept()).printed;
      ASSERT_EQ(after.substr(0, before.size()), before);
      printed += after.substr(before.size());
    };
    bool in_keys = true;
    for (const Input& input : inputs) {
      if (input.step == Step::key) {
        if (!in_keys) segment_start = reference.kept();
        in_keys = true;
        reference.key(input.key);
        continue;
      }
      if (in_keys) close_segment();
      in_keys = false;
      ++undos;
      if (input.step == Step::undo)
        reference.undo();
      else
        reference.redo();
    }
    if (in_keys) close_segment();

    const PlainRun plain(reference.kept());
    std::string script;
    for (const Input& input : inputs) script += input_to_notation(input);
    ended += reference.ends() > 0;
    ASSERT_EQ(plain.status, reference.ended() ? platform::exit_ok : platform::exit_script_ended)
        << script;
    struct Way {
      const char* how;
      Ending got;
    };
    std::vector<Way> runs;
    runs.push_back(
        {"a copy at every menu wait", run_session(inputs, 1, every_menu, end_is_a_step)});
    runs.push_back({"copies spaced as in the hosts",
                    run_session(inputs, UndoSession::default_copy_spacing, spaced, end_is_a_step)});
    Starts more;
    runs.push_back(
        {"every pixel drawn at once", run_session(inputs, UndoSession::default_copy_spacing, more,
                                                  end_is_a_step, Pixels::all_eager)});
    runs.push_back(
        {"every pixel deferred", run_session(inputs, UndoSession::default_copy_spacing, more,
                                             end_is_a_step, Pixels::all_deferred)});
    runs.push_back({"a step at a time, run on after each", run_stepwise(inputs, end_is_a_step)});
    if (!end_is_a_step) {
      runs.push_back({"the headless host", run_headless(inputs)});
      runs.push_back({"kept at its middle and taken up", run_resumed(inputs)});
    }
    for (const auto& run : runs) {
      const Ending& got = run.got;
      ASSERT_EQ(got.screen, plain.ending.screen)
          << run.how << ", seed " << seed << " session " << n << ":\n"
          << script;
      ASSERT_EQ(got.state, plain.ending.state)
          << run.how << ", seed " << seed << " session " << n << ":\n"
          << script;
      ASSERT_EQ(got.printed, printed) << run.how << ", seed " << seed << " session " << n << ":\n"
                                      << script;
    }
  }
  EXPECT_GT(undos, sessions * 5);
  // The sessions exercise the copies they are meant to.
  EXPECT_GT(every_menu.kept, sessions * 10);
  EXPECT_GT(spaced.kept, sessions + sessions / 8);
  EXPECT_GT(every_menu.copies, sessions * 2);
  if (end_is_a_step) {
    EXPECT_GT(ended, sessions / 2);
  } else {
    EXPECT_GT(every_menu.launches, sessions / 4);
    EXPECT_GT(kept_with_end, sessions / 16);
  }
  std::printf(
      "copies kept at the end: %zu at every menu wait, %zu spaced; undos from a copy: "
      "%zu, from launch: %zu; sessions that reach their End: %llu; kept with an End: %zu\n",
      every_menu.kept, spaced.kept, every_menu.copies, every_menu.launches,
      static_cast<unsigned long long>(ended), kept_with_end);
}

TEST(UndoSession, AnySessionEndsAsTypingTheKeptKeys) {
  check_random_sessions(from_environment("SMITHCALC_UNDO_SEED", 20261223),
                        from_environment("SMITHCALC_UNDO_SESSIONS", 40), false);
}

// End is a step (as in the page): sessions that end with L, type on and
// undo it, against plain typing of the kept keys.
TEST(UndoSession, SessionsThatEndAndAreUndoneEndAsTypingTheKeptKeys) {
  check_random_sessions(from_environment("SMITHCALC_UNDO_SEED", 20261223) + 1,
                        from_environment("SMITHCALC_UNDO_SESSIONS", 40), true);
}

// Undo to the very wait a copy was taken at, with the printer line
// highlighted and after a chart of one point (drawn in a colour of its own).
TEST(UndoSession, UndoToACopiedMenuGivesItsScreen) {
  const struct {
    const char* keys;
    const char* same_as;
  } cases[] = {
      {"GC1\n14\n50\n10\nAFxG{Undo}", "GC1\n14\n50\n10\nAFx"},
      {"GC1\n14\n50\n10\nAFxGH{Undo}{Undo}", "GC1\n14\n50\n10\nAFx"},
      {"C1\n14\n50\n10\nAFxGG{Undo}{Undo}{Redo}", "C1\n14\n50\n10\nAFxG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto inputs = parse_inputs(c.keys);
    const auto typed = parse_inputs(c.same_as);
    ASSERT_TRUE(inputs) << inputs.error();
    ASSERT_TRUE(typed) << typed.error();
    std::vector<Key> plain_keys;
    for (const Input& input : *typed) plain_keys.push_back(input.key);
    Starts starts;
    const Ending got = run_session(*inputs, 1, starts);
    EXPECT_GT(starts.copies, 0U);
    const PlainRun plain(plain_keys);
    EXPECT_EQ(got.screen, plain.ending.screen);
    EXPECT_EQ(got.state, plain.ending.state);
  }
}

}  // namespace
}  // namespace host

namespace host {
namespace {

struct DialogueCase {
  const char* what;
  const char* keys;                     // with {Undo} and {Redo}
  const char* same_as;                  // the kept keys, typed plainly
  std::vector<const char*> printed_as;  // the printer: these runs' lines, one after another
  int bells = 0;  // rung live: by the keys, or by undo or redo with nothing to take
};

// Where undo goes from each kind of wait, and what the printer keeps.
const DialogueCase dialogue_cases[] = {
    {"part of a typed load point: back to the line's start",
     "C2\n14\n50\n1{Undo}",
     "C2\n14\n50\n",
     {}},
    {"a typed load point: the last answer", "C2\n14\n50\n{Undo}", "C2\n14\n", {}},
    {"partly typed, then the answer before", "C2\n14\n5{Undo}{Undo}", "C2\n", {}},
    {"a section's value, at its review", "C\nADA100\n{Undo}", "C\nADA", {}},
    {"the accept/discard choice of the load entry", "C\n{Undo}", "C", {}},
    {"a whole section from the main menu", "C\nADA100\nA{Undo}", "C\nA", {}},
    {"a refused line leaves no Redo from start", "C\nADA1,5\n{Undo}", "C\nADA", {}},
    {"the chart goes back to the main menu", "C\nAF{Undo}", "C\nA", {}, 1},
    {"the remarks, page by page", "Hx{Undo}", "H", {}},
    {"a setting: the printer switch", "GG{Undo}", "G", {}},
    {"redo puts the steps back", "C\nADA100\nA{Undo}{Undo}{Redo}", "C\nA", {}},
    {"redo after a partial line", "C\nADA10{Undo}{Redo}", "C\nADA10", {}},
    {"undo at the first wait rings", "{Undo}", "", {}, 1},
    {"redo with nothing to redo rings", "G{Redo}", "G", {}, 1},
    {"beyond the start stops there", "GC\nA{Undo}{Undo}{Undo}{Undo}", "", {"GC\nA"}, 2},
    {"a new key ends what redo could put back", "G{Undo}H{Redo}", "H", {}, 1},
    {"{Ctrl-Z} is still the key 26", "C\nA{Ctrl-Z}{Ctrl-Y}", "C\nA{Ctrl-Z}{Ctrl-Y}", {}},
    {"printed lines stay and are not printed again", "GC\n{Undo}\nA", "GC\nA", {"GC\n", "GC\nA"}},
    {"redo does not print again", "GC\n{Undo}{Redo}A", "GC\nA", {"GC\n"}},
};

TEST(UndoSession, UndoInEachKindOfDialogue) {
  for (const DialogueCase& c : dialogue_cases) {
    SCOPED_TRACE(c.what);
    const testing_support::Run got = testing_support::run_keys(c.keys);
    const testing_support::Run plain = testing_support::run_keys(c.same_as);
    ASSERT_FALSE(got.screens.empty());
    EXPECT_EQ(testing_support::joined(got.screens.back()),
              testing_support::joined(plain.screens.back()));
    std::string printed;
    for (const char* keys : c.printed_as) printed += testing_support::run_keys(keys).printed;
    EXPECT_EQ(got.printed, printed);
    EXPECT_EQ(got.bells, c.bells);
  }
}

}  // namespace
}  // namespace host
