// The session as the page stores it: what a reload replays is the session
// that was kept (the same screen, the same steps to undo and redo, the keys
// typed in one go still one step), a key writes only the last piece however
// long the run, and a damaged or refused store is dropped whole.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/run/screen_text.h"
#include "host/session/stored_session.h"
#include "session/stored_items.h"

namespace host {
namespace {

struct Outcome {
  std::string screen;
  std::string notation;
  std::size_t undo_steps;
  std::size_t redo_steps;
};

// Keys typed in turn by the user and in one go (each `block` entry: one
// step), into a session that keeps itself in `items`.
struct Typed {
  std::string keys;
  bool block = false;
};

Outcome type_and_keep(Items& items, const std::vector<Typed>& typed, Front** front_out = nullptr) {
  static std::vector<std::unique_ptr<Front>> fronts;
  fronts.push_back(std::make_unique<Front>(items));
  Front& front = *fronts.back();
  UndoSession session(front);
  front.session = &session;
  session.keep_end_as_a_step();
  for (const Typed& t : typed) {
    if (t.block) {
      session.type_block(inputs(t.keys));
    } else {
      for (const Input& input : inputs(t.keys)) session.type(input);
    }
  }
  session.run();
  if (front_out) *front_out = &front;
  front.session = nullptr;
  return {screen_text(), session.notation(), session.undo_steps(), session.redo_steps()};
}

// What a reload gives: the stored steps replayed, then `after` typed.
Outcome reload(Items& items, std::string_view after = "") {
  Front front(items);
  UndoSession session(front);
  front.session = &session;
  session.keep_end_as_a_step();
  const auto steps = front.stored.recall();
  EXPECT_TRUE(steps) << steps.error();
  if (steps && *steps) session.resume((*steps)->parts);
  for (const Input& input : inputs(after)) session.type(input);
  session.run();
  return {screen_text(), session.notation(), session.undo_steps(), session.redo_steps()};
}

void expect_same(const Outcome& got, const Outcome& want) {
  EXPECT_EQ(got.screen, want.screen);
  EXPECT_EQ(got.notation, want.notation);
  EXPECT_EQ(got.undo_steps, want.undo_steps);
  EXPECT_EQ(got.redo_steps, want.redo_steps);
}

const char* const two_loads = "C2\n14\n50\n10\n21\n50\n-5\n";

struct RoundTrip {
  const char* what;
  std::vector<Typed> typed;
  const char* then;  // typed after the reload, and after the same keys without one
};

const RoundTrip round_trips[] = {
    {"keys typed", {{"C\nAD A100\n"}}, "A"},
    {"undos to redo", {{"C\nAD A100\n{Undo}{Undo}"}}, "{Redo}"},
    {"after End", {{"C\nAL"}}, "{Undo}"},
    {"after End undone", {{"C\nAL{Undo}"}}, "{Redo}"},
    {"a measurement typed in one go", {{two_loads, true}, {"A"}}, "{Undo}"},
    {"a measurement under review", {{"G"}, {two_loads, true}}, "{Undo}"},
    {"two measurements, one step each",
     {{two_loads, true}, {"A"}, {two_loads, true}, {"A"}},
     "{Undo}{Undo}"},
    {"two measurements one after the other", {{two_loads, true}, {two_loads, true}}, "{Undo}"},
};

TEST(StoredSession, AReloadReplaysTheSessionKept) {
  for (const RoundTrip& c : round_trips) {
    SCOPED_TRACE(c.what);
    Items items;
    const Outcome kept = type_and_keep(items, c.typed);
    expect_same(reload(items), kept);
    // The steps after the reload do what they do without one.
    Items plain;
    std::vector<Typed> typed = c.typed;
    typed.push_back({c.then});
    expect_same(reload(items, c.then), type_and_keep(plain, typed));
  }
}

TEST(StoredSession, TheHeadTellsWhereTheBlocksLie) {
  Items items;
  type_and_keep(items, {{two_loads, true}, {"A"}, {two_loads, true}});
  EXPECT_EQ(items.items["smithcalc-session"],
            "smithcalc session 2\nkeys 43\nundo 0\nblock 0 21\nblock 22 21\n");
}

// The keys of a long session: menu G (the printer on and off) at the main
// menu, over and over.
std::string long_session(std::size_t keys) { return std::string(keys, 'G'); }

TEST(StoredSession, AKeyWritesOnlyTheLastPiece) {
  Items items;
  Front* front = nullptr;
  const std::size_t keys = 20 * StoredSession::chunk_keys + 7;
  const Outcome kept = type_and_keep(items, {{long_session(keys)}}, &front);
  // The last piece and the head: not the session's 20 000 bytes.
  EXPECT_LE(front->most_written, StoredSession::chunk_keys + 64);
  EXPECT_EQ(items.items.size(), 22u);
  expect_same(reload(items), kept);
}

TEST(StoredSession, KeysTypedAfterUndosReplaceTheUndoneOnes) {
  Items items;
  const std::size_t keys = 3 * StoredSession::chunk_keys;
  // Back into the second piece, then new keys: the pieces after it go.
  std::string undos;
  for (std::size_t k = 0; k < StoredSession::chunk_keys + 10; ++k) undos += "{Undo}";
  const Outcome kept = type_and_keep(items, {{long_session(keys) + undos + "C\nA"}});
  expect_same(reload(items), kept);
  EXPECT_EQ(items.items.count("smithcalc-session-2"), 0u);
}

struct Damage {
  const char* what;
  std::map<std::string, std::string> items;
  const char* reason;  // null: what the key notation says of the keys
};

const Damage damages[] = {
    {"another format",
     {{"smithcalc-session", "smithcalc session 3\nkeys 0\nundo 0\n"}},
     "not a session of this page"},
    {"a head cut short",
     {{"smithcalc-session", "smithcalc session 2\nkeys 2\n"}},
     "its head is damaged"},
    {"a count that is not a number",
     {{"smithcalc-session", "smithcalc session 2\nkeys -2\nundo 0\n"}},
     "its head is damaged"},
    {"a count too large for any number",
     {{"smithcalc-session", "smithcalc session 2\nkeys 99999999999999999999999\nundo 0\n"}},
     "its head is damaged"},
    {"a block beyond the keys",
     {{"smithcalc-session", "smithcalc session 2\nkeys 2\nundo 0\nblock 1 2\n"},
      {"smithcalc-session-0", "C\n"}},
     "its head is damaged"},
    {"blocks that overlap",
     {{"smithcalc-session", "smithcalc session 2\nkeys 3\nundo 0\nblock 0 2\nblock 1 1\n"},
      {"smithcalc-session-0", "GGG"}},
     "its head is damaged"},
    {"an empty block",
     {{"smithcalc-session", "smithcalc session 2\nkeys 3\nundo 0\nblock 1 0\n"},
      {"smithcalc-session-0", "GGG"}},
     "its head is damaged"},
    {"a piece missing",
     {{"smithcalc-session", "smithcalc session 2\nkeys 2000\nundo 0\n"},
      {"smithcalc-session-1", std::string(976, 'G')}},
     "a part of it is missing"},
    {"a piece of the wrong length",
     {{"smithcalc-session", "smithcalc session 2\nkeys 3\nundo 0\n"},
      {"smithcalc-session-0", "GG"}},
     "a part of it is damaged"},
    {"an undo among the keys",
     {{"smithcalc-session", "smithcalc session 2\nkeys 2\nundo 0\n"},
      {"smithcalc-session-0", "G{Undo}"}},
     nullptr},
    {"an unknown key", {{"smithcalc-session", "smithcalc session 1\nC{Bogus}"}}, nullptr},
};

TEST(StoredSession, ADamagedSessionIsDroppedWhole) {
  for (const Damage& c : damages) {
    SCOPED_TRACE(c.what);
    Items items;
    items.items = c.items;
    StoredSession stored(items);
    const auto steps = stored.recall();
    ASSERT_FALSE(steps);
    if (c.reason) {
      EXPECT_EQ(steps.error(), c.reason);
    } else if (c.items.count("smithcalc-session-0")) {
      EXPECT_EQ(steps.error(), parse_key_notation(c.items.at("smithcalc-session-0")).error());
    } else {
      EXPECT_EQ(steps.error(), parse_inputs(c.items.at("smithcalc-session").substr(20)).error());
    }
    EXPECT_TRUE(items.items.empty());
  }
}

TEST(StoredSession, NothingStoredIsNoSession) {
  Items items;
  StoredSession stored(items);
  const auto steps = stored.recall();
  ASSERT_TRUE(steps);
  EXPECT_FALSE(*steps);
}

TEST(StoredSession, TheFirstFormatIsReadAndKeptAnew) {
  Items items;
  items.items["smithcalc-session"] = "smithcalc session 1\nC\nAD{Undo}";
  Items plain;
  const Outcome want = type_and_keep(plain, {{"C\nAD{Undo}"}});
  expect_same(reload(items), want);
  EXPECT_EQ(items.items["smithcalc-session"], "smithcalc session 2\nkeys 4\nundo 1\n");
  EXPECT_EQ(items.items["smithcalc-session-0"], "C\nAD");
}

TEST(StoredSession, ARefusedStoreKeepsNothing) {
  Items items;
  items.room = 3000;
  Front front(items);
  UndoSession session(front);
  front.session = &session;
  for (const Input& input : inputs(long_session(4000))) session.type(input);
  session.run();
  EXPECT_FALSE(front.kept);
  EXPECT_TRUE(items.items.empty());
  // Nothing is written once refused.
  const std::size_t written = items.written;
  front.keep();
  EXPECT_EQ(items.written, written);
  EXPECT_FALSE(front.kept);
}

}  // namespace
}  // namespace host
