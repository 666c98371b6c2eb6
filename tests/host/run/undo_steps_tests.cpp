// The steps of a session as a user meets them: keys the host typed for the
// user are one step, End can be a step, the title's counts, the design
// the session keeps through undo and redo, and what one undo costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/run/screen_text.h"
#include "host/run/undo_session.h"
#include "state/program_state.h"
#include "support/dialogue.h"

namespace host {
namespace {

// The session alone: it counts what it shows and rings, and ends where its
// input does.
class Front final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override {}
  void await_input(platform::WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override { ++rings; }
  void show_ended() override { ++ended; }
  int rings = 0;
  int ended = 0;
};

std::vector<Input> inputs(std::string_view notation) {
  auto parsed = parse_inputs(notation);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : std::vector<Input>{};
}

// The screen at the last wait of the keys typed plainly.
std::string plain_screen(std::string_view keys) {
  testing_support::run_keys(keys);
  return screen_text();
}

const char* const two_loads = "C2\n14\n50\n10\n21\n50\n-5\n";

// Each case's keys typed into a session that copies the program at every
// menu and into one that never does, then `check(session, case)`.
template <typename Case, std::size_t count, typename Check>
void after_keys(const Case (&cases)[count], Check check) {
  for (const std::size_t spacing : {std::size_t{1}, std::size_t{0}})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.keys << ", spacing " << spacing);
      Front front;
      UndoSession session(front, spacing);
      for (const Input& input : inputs(c.keys)) session.type(input);
      session.run();
      check(session, c);
    }
}

struct BlockCase {
  const char* what;
  const char* before;  // typed by the user
  const char* block;   // then typed by the host for the user
  const char* after;   // then typed by the user
  const char* same_as;
  int rings;
};

const BlockCase block_cases[] = {
    {"an undo at the review takes the whole measurement back", "", two_loads, "{Undo}", "", 0},
    {"and the next undo rings", "", two_loads, "{Undo}{Undo}", "", 1},
    {"redo puts the whole block back", "", two_loads, "{Undo}{Redo}", two_loads, 0},
    {"from the main menu after it: the block and its review", "", two_loads, "A{Undo}", "", 0},
    {"a block typed at a later menu goes back to that menu", "G", two_loads, "A{Undo}", "G", 0},
    {"an answer after a block that ends in a dialogue", "", "C2\n", "14\n{Undo}", "C2\n", 0},
    {"an undo inside the block works as typed", "", "C2\n14\n{Undo}", "", "C2\n", 0},
};

TEST(UndoSteps, KeysTypedForTheUserAreOneStep) {
  for (const BlockCase& c : block_cases) {
    SCOPED_TRACE(c.what);
    const std::string want = plain_screen(c.same_as);
    // With a copy at every menu, and with none: undo starts from either.
    for (const std::size_t spacing : {std::size_t{1}, std::size_t{0}}) {
      Front front;
      UndoSession session(front, spacing);
      for (const Input& input : inputs(c.before)) session.type(input);
      session.type_block(inputs(c.block));
      for (const Input& input : inputs(c.after)) session.type(input);
      session.run();
      EXPECT_EQ(screen_text(), want);
      EXPECT_EQ(front.rings, c.rings);
    }
  }
}

// End (L) kept as a step: the session stands after it and an undo brings
// back the main menu before it; keys there only ring.
TEST(UndoSteps, EndIsAStepWhenTheHostKeepsIt) {
  const std::string menu = plain_screen("C\nA");
  Front front;
  UndoSession session(front, 1);
  session.keep_end_as_a_step();
  for (const Input& input : inputs("C\nALx{Redo}{Undo}")) session.type(input);
  EXPECT_EQ(session.run(), platform::exit_script_ended);
  EXPECT_EQ(screen_text(), menu);
  EXPECT_EQ(front.ended, 1);
  EXPECT_EQ(front.rings, 2);  // the x and the redo, at the end
  EXPECT_EQ(session.redo_steps(), 1u);
  EXPECT_EQ(session.notation(), "C\nAL{Undo}");

  // Without it the run ends at L, and a later run can resume before it.
  Front plain;
  UndoSession ended(plain);
  for (const Input& input : inputs("C\nAL{Undo}")) ended.type(input);
  EXPECT_EQ(ended.run(), platform::exit_ok);
  EXPECT_EQ(plain.ended, 0);
  ended.forget_last_key();
  EXPECT_EQ(ended.notation(), "C\nA");
}

// The title's numbers: the steps undo can take from here back to the
// start, and those redo can put back.
TEST(UndoSteps, CountsOfUndoAndRedo) {
  struct Count {
    const char* keys;
    std::size_t undo;
    std::size_t redo;
  };
  const Count counts[] = {
      {"", 0, 0},
      {"G", 1, 0},
      {"GG", 2, 0},
      {"GG{Undo}", 1, 1},
      {"C\nADA100\n", 4, 0},  // the value, the section menu, the main menu, launch
      {"C\nADA100\n{Undo}{Undo}", 2, 2},
      {"C\nADA10", 4, 0},  // inside a line: back to its start first
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.keys);
    Front front;
    UndoSession session(front);
    for (const Input& input : inputs(c.keys)) session.type(input);
    session.run();
    EXPECT_EQ(session.undo_steps(), c.undo);
    EXPECT_EQ(session.redo_steps(), c.redo);
  }
}

// The design follows the calculator and goes back and forth with undo and
// redo, whether the undo starts from a copy or from launch.
TEST(UndoSteps, TheDesignFollowsUndoAndRedo) {
  for (const std::size_t spacing : {std::size_t{1}, std::size_t{0}}) {
    SCOPED_TRACE(spacing);
    const auto design_after = [spacing](std::string_view keys, const LoadSource* source) {
      Front front;
      UndoSession session(front, spacing);
      auto measured = std::make_shared<LoadSource>();
      measured->name = "m.s1p";
      if (source) session.type_block(inputs(two_loads), measured);
      for (const Input& input : inputs(keys)) session.type(input);
      session.run();
      DesignRecord design = session.design();
      if (design.source) {
        EXPECT_EQ(design.source, measured);
      }
      return design;
    };
    // The demonstration set, a series C of 100 pF kept, a shunt L dropped.
    const DesignRecord kept = design_after("C\nADA100\nADG1\nB", nullptr);
    ASSERT_EQ(kept.loads.size(), 15u);
    EXPECT_FALSE(kept.source);
    ASSERT_EQ(kept.sections.size(), 1u);
    EXPECT_EQ(kept.sections[0].kind, platform::SectionKind::series_c);
    EXPECT_EQ(kept.sections[0].c_pf, 100.0f);
    EXPECT_FALSE(kept.computed);
    // Under review, then undone to the main menu before it, then redone.
    EXPECT_TRUE(design_after("C\nADA100\nADG1\n", nullptr).computed);
    EXPECT_TRUE(design_after("C\nADA100\nA{Undo}", nullptr).sections.empty());
    EXPECT_EQ(design_after("C\nADA100\nA{Undo}{Redo}", nullptr).sections, kept.sections);
    // Loads from a measurement keep it behind them; the step is one undo.
    const LoadSource tag;
    const DesignRecord measured = design_after("ADJ50\n1\n100\nS\nA", &tag);
    EXPECT_EQ(measured.loads.size(), 2u);
    ASSERT_EQ(measured.sections.size(), 1u);
    EXPECT_TRUE(measured.sections[0].shorted_stub);
    EXPECT_EQ(measured.sections[0].line_len_cm, 100.0f);
    EXPECT_TRUE(design_after("A{Undo}", &tag).loads.empty());
  }
}

// What the design is normalised to is told at the start and at every entry
// of menu choice A, survives new loads, and goes back and forth with undo.
TEST(UndoSteps, TheNormalisingImpedanceFollowsTheCalculator) {
  struct Case {
    std::string_view keys;
    float ohm;
  };
  const Case cases[] = {
      {"", 50},
      {"A75\n", 75},
      {"A75\nA\n", 50},  // Return alone is 50
      {"A0\n", 0},
      {"A75\nC\n", 75},
      {"A75\n{Undo}", 50},
      {"A75\n{Undo}{Redo}", 75},
      {"A75\nA80\n{Undo}", 75},
  };
  after_keys(cases, [](const UndoSession& session, const Case& c) {
    EXPECT_EQ(session.design().normalising_ohm, c.ohm);
    EXPECT_EQ(session.design().normalising_ohm, smith::state.chart_z0);
  });
}

// The chart is told while it is on the screen, with the points as the
// program holds them at its wait (kept sections moved them) and the VSWR
// circle of menu choice B; the key that ends it, and an undo (to the main
// menu before), leave none; a redo back to it has it again.
TEST(UndoSteps, TheChartIsToldWhileItIsShown) {
  struct Case {
    std::string_view keys;
    int points;  // -1: no chart on the screen
    float vswr;
  };
  const Case cases[] = {
      {"F", 0, 3},
      {"C\nAF", 15, 3},
      {"C\nADA100\nAF", 15, 3},
      {"B1.5\nC\nAF", 15, 1.5f},
      {"C\nAFx", -1, 0},
      {"C\nAFx{Undo}", -1, 0},
      {"C\nAF{Undo}", -1, 0},
      {"C\nAF{Undo}{Redo}", 15, 3},
      {"C\nAFx{Undo}{Redo}", -1, 0},
  };
  after_keys(cases, [](const UndoSession& session, const Case& c) {
    const auto& chart = session.chart();
    EXPECT_EQ(chart.has_value(), c.points >= 0);
    if (!chart) return;
    EXPECT_EQ(chart->vswr, c.vswr);
    EXPECT_EQ(chart->points.size(), static_cast<std::size_t>(std::max(c.points, 0)));
    for (std::size_t k = 0; k < chart->points.size(); ++k) {
      const platform::LoadPoint& p = chart->points[k];
      EXPECT_EQ(p.freq_mhz, smith::state.freq[k + 1]);
      EXPECT_EQ(p.r_ohm, smith::state.new_r[k + 1]);
      EXPECT_EQ(p.x_ohm, smith::state.new_x[k + 1]);
    }
  });
}

// One undo costs the same wherever the session stands: after thousands of
// keys that the section menu refuses, it replays no more than the copy
// spacing, not the whole stay.
TEST(UndoSteps, AnUndoReplaysNoMoreThanTheCopySpacing) {
  std::string keys = "C\nAD";
  keys.append(5000, 'O');
  keys += "A{Undo}";
  Front front;
  UndoSession session(front);
  for (const Input& input : inputs(keys)) session.type(input);
  session.run();
  EXPECT_EQ(screen_text(), plain_screen("C\nADO"));
  EXPECT_EQ(session.copy_starts(), 1u);
  EXPECT_LE(session.replayed_keys(), UndoSession::default_copy_spacing + 1);
}

}  // namespace
}  // namespace host
