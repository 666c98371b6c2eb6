// The window's kept sessions: what the keeper writes reads back as the same
// steps, ten are kept, a session taken up stands where the straight one
// stood with the same steps to undo and redo, and a damaged or foreign file
// is refused, named, before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/keys/key_notation.h"
#include "host/run/screen_text.h"
#include "host/run/undo_session.h"
#include "host/session/kept_session.h"
#include "host/session/session_keeper.h"
#include "support/measured_file.h"

namespace host {
namespace {

using host_testing::file_exists;
using host_testing::make_temp_dir;

std::vector<Input> inputs(std::string_view notation) {
  auto parsed = parse_inputs(notation);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : std::vector<Input>{};
}

std::string notation(const std::vector<Input>& list) {
  std::string text;
  for (const Input& input : list) text += input_to_notation(input);
  return text;
}

const char* const two_loads_s1p = "# MHz S RI R 50\n14 0.2 0.1\n21 -0.3 0.4\n";

// The keeper's file read back: the same parts, keys and measurement.
TEST(KeptSession, WhatIsKeptReadsBack) {
  const std::string dir = make_temp_dir("kept") + "/state/smithcalc";
  const LoadSource measured = measured_file("/home/a/my antenna.s1p", 1, two_loads_s1p);
  {
    SessionKeeper keeper(dir, nullptr);
    keeper.block(inputs("C2\n14\n50\n10\n21\n50\n-5\n"), &measured);
    for (const Input& input : inputs("A{Undo}{Redo}{F1}{Alt-Q}{{}x\n")) keeper.key(input);
    keeper.block(inputs("GG"));
    keeper.key(inputs("L").front());
    keeper.ended();
  }
  const std::vector<std::string> files = kept_session_files(dir);
  ASSERT_EQ(files.size(), 1U);
  EXPECT_EQ(std::filesystem::path(files[0]).filename(), "session-0001.txt");
  const auto kept = read_kept_session(files[0]);
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_TRUE(kept->ended);
  EXPECT_FALSE(kept->started.empty());
  ASSERT_EQ(kept->measurements.size(), 1U);
  EXPECT_EQ(kept->measurements[0]->name, measured.name);
  EXPECT_EQ(kept->measurements[0]->text, measured.text);
  EXPECT_TRUE(file_exists(dir + "/session-0001-1.s1p"));
  ASSERT_EQ(kept->parts.size(), 4U);
  EXPECT_TRUE(kept->parts[0].block);
  EXPECT_EQ(kept->parts[0].measurement, kept->measurements[0]);
  EXPECT_EQ(notation(kept->parts[0].inputs), "C2\n14\n50\n10\n21\n50\n-5\n");
  EXPECT_FALSE(kept->parts[1].block);
  EXPECT_EQ(notation(kept->parts[1].inputs), "A{Undo}{Redo}{F1}{Alt-Q}{{}x\n");
  EXPECT_TRUE(kept->parts[2].block);
  EXPECT_EQ(kept->parts[2].measurement, nullptr);
  EXPECT_EQ(notation(kept->parts[3].inputs), "L");
  EXPECT_EQ(kept->key_count(), 21U + 6U + 2U + 1U);
  // The end is taken back: the part of the End key goes.
  const auto resumed = kept->parts_to_resume();
  ASSERT_EQ(resumed.size(), 3U);
  EXPECT_EQ(notation(resumed[2].inputs), "GG");
}

// The last ten are kept; an older one goes with its measurements' copies.
// A session that types nothing, or only the End, leaves no session.
TEST(KeptSession, TenAreKept) {
  const std::string dir = make_temp_dir("kept") + "/smithcalc";
  const LoadSource measured = measured_file("m.s1p", 1, two_loads_s1p);
  { SessionKeeper nothing_typed(dir, nullptr); }
  EXPECT_FALSE(file_exists(dir));
  {
    SessionKeeper only_the_end(dir, nullptr);
    only_the_end.key(inputs("L").front());
    only_the_end.ended();
  }
  EXPECT_TRUE(kept_session_files(dir).empty());
  for (int n = 1; n <= 12; ++n) {
    SessionKeeper keeper(dir, nullptr);
    keeper.block(inputs("C2\n14\n50\n10\n21\n50\n-5\n"), &measured);
    keeper.key(inputs(std::to_string(n % 10)).front());
  }
  const std::vector<std::string> files = kept_session_files(dir);
  ASSERT_EQ(files.size(), 10U);
  EXPECT_EQ(std::filesystem::path(files.front()).filename(), "session-0012.txt");
  EXPECT_EQ(std::filesystem::path(files.back()).filename(), "session-0003.txt");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++entries;
    for (const char* gone : {"session-0001", "session-0002"})
      EXPECT_FALSE(entry.path().filename().string().starts_with(gone)) << entry.path();
  }
  EXPECT_EQ(entries, 20);  // ten sessions, each with its copy
  const auto last = read_kept_session(files.front());
  ASSERT_TRUE(last) << last.error();
  EXPECT_EQ(notation(last->parts.back().inputs), "2");
}

// A folder that cannot be made is told once; the run goes on, keeping
// nothing.
TEST(KeptSession, AFolderThatCannotBeMadeIsToldOnce) {
  const std::string dir = make_temp_dir("kept");
  host_testing::write_file(dir + "/state", "a file where the folder would go\n");
  SessionKeeper keeper(dir + "/state/smithcalc", nullptr);
  std::vector<std::string> told;
  keeper.on_warning([&](const std::string& warning) { told.push_back(warning); });
  for (const Input& input : inputs("GC\nA")) keeper.key(input);
  keeper.block(inputs("GG"));
  keeper.ended();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_TRUE(told[0].starts_with("cannot write the kept session in " + dir + "/state/smithcalc: "))
      << told[0];
  EXPECT_EQ(host_testing::read_file(dir + "/state"), "a file where the folder would go\n");
}

// The session alone; it ends where its input does.
class Front final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override {}
  void await_input(platform::WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override { ++rings; }
  int rings = 0;
};

struct Standing {
  std::string screen;
  std::size_t undo_steps;
  std::size_t redo_steps;
  std::string notation;
};

// A session of blocks typed by the host and keys typed by the user, kept,
// taken up, and then more keys: it stands where the same session typed
// straight through stands, with the same steps to undo and redo.
struct ResumeCase {
  const char* what;
  std::vector<const char*> kept;  // "!..." a block, else keys the user typed
  const char* then;               // typed after taking it up
};

const char* const loads = "!C2\n14\n50\n10\n21\n50\n-5\n";

const ResumeCase resume_cases[] = {
    {"a measurement's review, undone after", {loads}, "{Undo}"},
    {"a measurement, and undone twice: the bell", {loads}, "{Undo}{Undo}"},
    {"a measurement accepted, a section, undone three times",
     {loads, "AD A100\n"},
     "{Undo}{Undo}{Undo}"},
    {"undone before it was kept, redone after", {loads, "AGG{Undo}{Undo}"}, "{Redo}{Redo}"},
    {"a block at a later menu goes back to that menu", {"G", loads, "A"}, "{Undo}{Undo}"},
    {"a key script's block, then keys", {"!x{F1}G", "G{Undo}"}, "{Undo}{Redo}{Redo}"},
    {"a key script typed ahead with its own undo and redo",
     {"!GG{Undo}{Undo}{Redo}C2\n14\n50\n10\n21\n50\n-5\n{Undo}", "A"},
     "{Undo}{Undo}"},
    {"in a dialogue, part of a typed line", {"C2\n14\n5"}, "{Undo}0\n"},
};

Standing run(const std::vector<const char*>& parts, const char* then, const KeptSession* kept) {
  Front front;
  UndoSession session(front);
  if (kept) {
    resume_kept_session(*kept, session);
  } else {
    for (const char* part : parts)
      part[0] == '!' ? session.type_block(inputs(part + 1)) : [&] {
        for (const Input& input : inputs(part)) session.type(input);
      }();
  }
  for (const Input& input : inputs(then)) session.type(input);
  session.run();
  return {screen_text(), session.undo_steps(), session.redo_steps(), session.notation()};
}

TEST(KeptSession, TakenUpItStandsAsTheSessionStood) {
  for (const ResumeCase& c : resume_cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = make_temp_dir("kept");
    {
      SessionKeeper keeper(dir, nullptr);
      for (const char* part : c.kept) {
        if (part[0] == '!') {
          keeper.block(inputs(part + 1));
          continue;
        }
        for (const Input& input : inputs(part)) keeper.key(input);
      }
    }
    const auto kept = read_kept_session(kept_session_files(dir).front());
    ASSERT_TRUE(kept) << kept.error();
    const Standing straight = run(c.kept, c.then, nullptr);
    const Standing resumed = run(c.kept, c.then, &*kept);
    EXPECT_EQ(resumed.screen, straight.screen);
    EXPECT_EQ(resumed.undo_steps, straight.undo_steps);
    EXPECT_EQ(resumed.redo_steps, straight.redo_steps);
    EXPECT_EQ(resumed.notation, straight.notation);
  }
}

// A session taken up and typed on is kept anew, the earlier one's keys
// first, its End taken back; the earlier one stays.
TEST(KeptSession, TakenUpAndTypedOnIsANewSession) {
  const std::string dir = make_temp_dir("kept");
  const LoadSource measured = measured_file("m.s1p", 1, two_loads_s1p);
  {
    SessionKeeper keeper(dir, nullptr);
    keeper.block(inputs("C2\n14\n50\n10\n21\n50\n-5\n"), &measured);
    for (const Input& input : inputs("AL")) keeper.key(input);
    keeper.ended();
  }
  auto first = read_kept_session(kept_session_files(dir).front());
  ASSERT_TRUE(first) << first.error();
  {
    SessionKeeper keeper(dir, std::make_shared<const KeptSession>(*first));
    keeper.key(inputs("G").front());
  }
  const auto files = kept_session_files(dir);
  ASSERT_EQ(files.size(), 2U);
  const auto second = read_kept_session(files.front());
  ASSERT_TRUE(second) << second.error();
  EXPECT_FALSE(second->ended);
  ASSERT_EQ(second->measurements.size(), 1U);
  EXPECT_EQ(second->measurements[0]->text, two_loads_s1p);
  ASSERT_EQ(second->parts.size(), 2U);
  EXPECT_EQ(second->parts[0].measurement, second->measurements[0]);
  EXPECT_EQ(notation(second->parts[1].inputs), "AG");
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// A session copied through a system that ends its lines with CR LF reads
// as the one kept; one whose keeping stopped says where.
TEST(KeptSession, CrLfAndAStoppedKeepingAreRead) {
  const std::string dir = make_temp_dir("kept");
  const std::string lf =
      "smithcalc session 1\nstarted 2026-12-24 09:30:00 UTC\nblock - GG{Undo}\nkey A\nstopped\n";
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  host_testing::write_file(dir + "/lf.txt", lf);
  host_testing::write_file(dir + "/crlf.txt", crlf);
  const auto a = read_kept_session(dir + "/lf.txt");
  const auto b = read_kept_session(dir + "/crlf.txt");
  ASSERT_TRUE(a) << a.error();
  ASSERT_TRUE(b) << b.error();
  EXPECT_EQ(b->started, "2026-12-24 09:30:00 UTC");
  ASSERT_EQ(b->parts.size(), 2U);
  EXPECT_EQ(notation(b->parts[0].inputs), notation(a->parts[0].inputs));
  EXPECT_EQ(notation(b->parts[0].inputs), "GG{Undo}");
  EXPECT_TRUE(b->stopped);
  EXPECT_EQ(b->stopped_words(), "after step 4 (A)");
}

}  // namespace
}  // namespace host
