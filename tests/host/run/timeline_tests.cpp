// The timeline alone, driven as the undo session drives it, with no program
// running: waits noted, keys added, undos and redos asked for.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/base/design_record.h"
#include "host/run/timeline.h"

namespace host {
namespace {

using platform::Key;
using platform::WaitKind;
using platform::WaitPlace;

// One wait of a made-up run: M a main menu's key, S a section menu's, K a
// dialogue's key, L a typed line's start, C its continuation.
struct Wait {
  WaitKind kind;
  WaitPlace place;
};
Wait wait_of(char c) {
  switch (c) {
    case 'M': return {WaitKind::key, WaitPlace::main_menu};
    case 'S': return {WaitKind::key, WaitPlace::section_menu};
    case 'L': return {WaitKind::line_start, WaitPlace::other};
    case 'C': return {WaitKind::line_continue, WaitPlace::other};
    default: return {WaitKind::key, WaitPlace::other};
  }
}

// Types one key at each wait of `waits`, as the program would come to
// them, the last wait left standing (noted, no key). Keys at the waits of
// `blocked` (a range) go into one block.
void type(Timeline& timeline, std::string_view waits, std::size_t block_from = 0,
          std::size_t block_to = 0, Timeline::Block block = 0) {
  for (std::size_t n = 0; n < waits.size(); ++n) {
    const std::size_t at = timeline.position();
    const Wait w = wait_of(waits[n]);
    timeline.note_wait(at, w.kind, w.place);
    ASSERT_EQ(timeline.fault(), "");
    if (n + 1 == waits.size()) return;
    const bool in_block = block != 0 && n >= block_from && n < block_to;
    timeline.add(Key{static_cast<std::uint8_t>('a' + at % 26), 0}, in_block ? block : 0);
    ASSERT_EQ(timeline.fault(), "");
  }
}

// Where undo goes from each kind of wait: the positions of successive undos.
TEST(Timeline, UndoGoesToTheWaitBeforeOfTheSameSort) {
  const struct {
    const char* what;
    const char* waits;
    std::vector<std::size_t> undone_to;  // after each undo, until none is left
  } cases[] = {
      {"inside a line, back to its start, then the answer before", "MLCCC", {1, 0}},
      {"at a line's start, the answer before it", "MKLCL", {2, 1, 0}},
      {"from a main menu to the main menu before", "MKLCLCM", {0}},
      {"from a main menu, over several actions", "MKKMSKM", {3, 0}},
      {"a dialogue key goes back to the last answer, not into a line", "MLCCK", {1, 0}},
      {"nothing to undo at the first wait", "M", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Timeline timeline;
    type(timeline, c.waits);
    const std::size_t end = timeline.position();
    EXPECT_EQ(timeline.undo_steps(), c.undone_to.size());
    for (const std::size_t to : c.undone_to) {
      ASSERT_TRUE(timeline.undo());
      EXPECT_EQ(timeline.position(), to);
      EXPECT_EQ(timeline.fault(), "");
    }
    EXPECT_FALSE(timeline.undo());
    EXPECT_EQ(timeline.redo_steps(), c.undone_to.size());
    while (timeline.redo()) EXPECT_EQ(timeline.fault(), "");
    EXPECT_EQ(timeline.position(), end);
    EXPECT_EQ(timeline.size(), end);
  }
}

TEST(Timeline, ABlockIsOneStepUnlessTheUndoIsTypedInIt) {
  Timeline timeline;
  const Timeline::Block block = timeline.new_block();
  // A main menu, then a block of four keys through a line, then a key.
  type(timeline, "MLCCKK", 0, 4, block);
  EXPECT_EQ(timeline.block_of(0), block);
  EXPECT_EQ(timeline.block_of(3), block);
  EXPECT_EQ(timeline.block_of(4), 0U);
  ASSERT_TRUE(timeline.undo());
  EXPECT_EQ(timeline.position(), 4U);  // the key after the block
  // The waits inside the block are passed over at once.
  ASSERT_TRUE(timeline.undo());
  EXPECT_EQ(timeline.position(), 0U);
  EXPECT_FALSE(timeline.undo());
  // Typed inside the block, the same undo goes back one answer at a time.
  Timeline inside;
  const Timeline::Block typed = inside.new_block();
  type(inside, "MKKK", 0, 3, typed);
  ASSERT_TRUE(inside.undo(typed));
  EXPECT_EQ(inside.position(), 2U);
}

TEST(Timeline, ANewKeyEndsWhatRedoCouldPutBack) {
  Timeline timeline;
  type(timeline, "MKKM");
  EXPECT_EQ(timeline.take_unchanged_keys(), 3U);
  ASSERT_TRUE(timeline.undo());
  EXPECT_EQ(timeline.position(), 0U);
  EXPECT_EQ(timeline.notation(), "abc{Undo}");
  // Undone alone, the keys are all still there.
  EXPECT_EQ(timeline.take_unchanged_keys(), 3U);
  timeline.add(Key{'x', 0});
  EXPECT_EQ(timeline.redo_steps(), 0U);
  EXPECT_FALSE(timeline.redo());
  EXPECT_EQ(timeline.size(), 1U);
  EXPECT_EQ(timeline.notation(), "x");
  EXPECT_EQ(timeline.take_unchanged_keys(), 0U);
  EXPECT_EQ(timeline.fault(), "");
}

TEST(Timeline, TheEndIsAStepAndTheLastKeyCanBeForgotten) {
  Timeline timeline;
  type(timeline, "MKM");
  timeline.add(Key{'L', 0});
  timeline.note_wait(timeline.position(), WaitKind::key, WaitPlace::main_menu, true);
  EXPECT_TRUE(timeline.ended_here());
  EXPECT_TRUE(timeline.at_main_menu());
  EXPECT_EQ(timeline.undo_steps(), 2U);
  timeline.forget_last_key();
  EXPECT_EQ(timeline.size(), 2U);
  EXPECT_FALSE(timeline.ended_here());
  EXPECT_EQ(timeline.undo_steps(), 1U);
  EXPECT_EQ(timeline.fault(), "");
  // Only at the end: after an undo the keys stay.
  ASSERT_TRUE(timeline.undo());
  timeline.forget_last_key();
  EXPECT_EQ(timeline.size(), 2U);
}

TEST(Timeline, TheMeasurementGoesWithItsBlock) {
  Timeline timeline;
  auto measured = std::make_shared<LoadSource>();
  measured->name = "dipole.s1p";
  const Timeline::Block loads = timeline.new_block(measured);
  const Timeline::Block script = timeline.new_block();
  type(timeline, "MKKMKM", 0, 2, loads);
  EXPECT_EQ(timeline.measurement(timeline.block_of(1)), measured);
  EXPECT_EQ(timeline.measurement(timeline.block_of(2)), nullptr);
  EXPECT_EQ(timeline.measurement(script), nullptr);
}

// Random steps: the bookkeeping stays sound, undo and redo are inverses,
// and undo_steps counts the undos there are.
TEST(Timeline, AnyStepsKeepItSound) {
  std::mt19937 random(20270104);
  for (int session = 0; session < 200; ++session) {
    Timeline timeline;
    std::vector<Timeline::Block> blocks{0, timeline.new_block(), timeline.new_block()};
    const std::string sorts = "MSKLCC";
    for (int step = 0; step < 60; ++step) {
      const auto pick = random() % 10;
      const std::size_t at = timeline.position();
      if (pick < 6 || at == 0) {
        const Wait w = wait_of(sorts[random() % sorts.size()]);
        // A line goes on only from a line.
        const bool line = at > 0;
        timeline.note_wait(at, line ? w.kind : WaitKind::key, w.place);
        timeline.add(Key{static_cast<std::uint8_t>('a' + random() % 26), 0},
                     blocks[random() % blocks.size()]);
        timeline.note_wait(timeline.position(), WaitKind::key, WaitPlace::main_menu);
      } else if (pick < 9) {
        const std::vector<Key> keys = timeline.keys();
        const std::size_t steps = timeline.undo_steps();
        if (timeline.undo()) {
          EXPECT_EQ(timeline.undo_steps() + 1, steps);
          const std::size_t back = timeline.position();
          ASSERT_TRUE(timeline.redo());
          EXPECT_EQ(timeline.position(), at);
          EXPECT_EQ(timeline.keys(), keys);
          ASSERT_TRUE(timeline.undo());
          EXPECT_EQ(timeline.position(), back);
        } else {
          EXPECT_EQ(steps, 0U);
        }
      } else {
        timeline.redo();
      }
      ASSERT_EQ(timeline.fault(), "") << "session " << session << " step " << step;
    }
  }
}

}  // namespace
}  // namespace host
