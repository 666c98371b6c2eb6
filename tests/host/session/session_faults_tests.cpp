// The kept sessions under real faults: a disk that fills (a small tmpfs of
// the test's own), windows that end while another writes, a window killed,
// links planted in the folder, a stray name. In every case what is kept is
// whole (it replays to what the user saw up to its last kept key) or
// refused by name, and nobody else may read it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/keys/key_notation.h"
#include "host/run/screen_text.h"
#include "host/run/undo_session.h"
#include "host/session/kept_session.h"
#include "host/session/session_keeper.h"

namespace host {
namespace {

using host_testing::file_exists;
using host_testing::fill;
using host_testing::in_small_disk;
using host_testing::make_room;
using host_testing::make_temp_dir;
using host_testing::read_file;
using host_testing::write_file;

std::vector<Input> inputs(std::string_view notation) {
  auto parsed = parse_inputs(notation);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : std::vector<Input>{};
}

std::vector<Input> flat(const std::vector<SessionPart>& parts) {
  std::vector<Input> all;
  for (const SessionPart& part : parts)
    all.insert(all.end(), part.inputs.begin(), part.inputs.end());
  return all;
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// --- A disk that fills ---------------------------------------------------

// The session alone; it ends where its input does.
class Front final : public SessionFront {
 public:
  void show_wait(platform::WaitKind, platform::WaitPlace) override {}
  void await_input(platform::WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override {}
};

std::string screen_after(const std::vector<SessionPart>& parts) {
  Front front;
  UndoSession session(front);
  for (const SessionPart& part : parts)
    part.block ? session.type_block(part.inputs) : [&] {
      for (const Input& input : part.inputs) session.type(input);
    }();
  session.run();
  return screen_text();
}

#define CHECK_THAT(condition, what) \
  if (!(condition)) return std::string(what) + " (line " + std::to_string(__LINE__) + ")"

struct FullDiskCase {
  const char* what;
  bool full_at_first_key;
  bool room_again;  // the disk has room again before the run ends
};

// A disk full at the first key or midway, with room again or not: the file
// holds the header and every key in order, or the keys up to the fault and
// the mark that the keeping stopped there, told once.
TEST(SessionFaults, AFullDiskLosesNoLineAndNeverTheHeader) {
  const FullDiskCase cases[] = {
      {"full at the first key, room again", true, true},
      {"full midway, room again", false, true},
      {"full midway for good", false, false},
      {"full at the first key for good", true, false},
  };
  for (const FullDiskCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string skipped;
    const std::string failure = in_small_disk(
        48 * 1024,
        [&](const std::string& disk) -> std::string {
          const std::string dir = disk + "/smithcalc";
          const std::vector<Input> before = inputs("GC2\n14\n50\n10\n21\n50\n-5\nA");
          // A key script's block larger than what is left of the file's
          // last page: it needs a new one.
          std::string script;
          for (int i = 0; i < 1000; ++i) script += "x{Esc}";
          const std::vector<Input> during = inputs(script);
          std::vector<std::string> told;
          {
            SessionKeeper keeper(dir, nullptr);
            keeper.on_warning([&](const std::string& w) { told.push_back(w); });
            if (c.full_at_first_key) fill(disk);
            for (const Input& input : before) keeper.key(input);
            if (!c.full_at_first_key) fill(disk);
            keeper.block(during);
            if (!c.room_again)
              for (std::size_t i = 0; i <= SessionKeeper::most_held_records; ++i)
                keeper.key(inputs("G").front());
            make_room(disk);
            keeper.key(inputs("G").front());
          }
          const auto files = kept_session_files(dir);
          if (c.full_at_first_key && !c.room_again) {
            CHECK_THAT(files.size() == 1, "one file");
            const auto kept = read_kept_session(files[0]);
            // Not even the header fitted: the file is empty, refused by name.
            CHECK_THAT(!kept && kept.error() == files[0] + ": not a session kept by smithcalc",
                       kept ? "read" : kept.error());
            CHECK_THAT(told.size() == 2, "told twice: the fault, and that the keeping stops");
            return "";
          }
          CHECK_THAT(files.size() == 1, "one file");
          const auto kept = read_kept_session(files[0]);
          CHECK_THAT(kept, kept.error());
          std::vector<Input> expected = before;
          if (c.room_again) {
            expected.insert(expected.end(), during.begin(), during.end());
            expected.push_back(inputs("G").front());
          }
          CHECK_THAT(flat(kept->parts) == expected, "the keys in order, none lost");
          CHECK_THAT(kept->stopped == !c.room_again, "marked as ending early");
          if (!c.room_again)
            CHECK_THAT(kept->stopped_words() == "after step 23 (A)", kept->stopped_words());
          const std::size_t faults = c.room_again ? 1 : 2;
          CHECK_THAT(told.size() == faults, "told once: " + std::to_string(told.size()));
          CHECK_THAT(told[0].starts_with("cannot write the kept session " + files[0] +
                                         ": No space left on device; its keys are held"),
                     told[0]);
          if (!c.room_again)
            CHECK_THAT(
                told[1] == "the kept session " + files[0] +
                               " stops here: No space left on device; the keys after are not kept",
                told[1]);
          return "";
        },
        skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    EXPECT_EQ(failure, "");
  }
}

// Random sessions kept while the disk fills and empties at random: each
// resumes to the screen the run had at its last kept key, or is refused
// by name.
TEST(SessionFaults, KeptUnderRandomFaultsItResumesToWhatWasSeen) {
  std::string skipped;
  const std::string failure = in_small_disk(
      48 * 1024,
      [](const std::string& disk) -> std::string {
        std::mt19937 random(30);
        const char* const keys[] = {"G", "C", "A",  "B",     "D",      "1",
                                    "2", "5", "\n", "{Esc}", "{Undo}", "{Redo}"};
        for (int round = 0; round < 24; ++round) {
          const std::string dir = disk + "/smithcalc";
          std::vector<SessionPart> typed;
          {
            SessionKeeper keeper(dir, nullptr);
            const std::vector<Input> loads = inputs("C2\n14\n50\n10\n21\n50\n-5\n");
            if (random() % 2) {
              keeper.block(loads);
              typed.push_back({loads, true, 0});
            }
            typed.push_back({});
            for (int k = 0; k < 40; ++k) {
              if (random() % 7 == 0) random() % 2 ? fill(disk) : make_room(disk);
              if (random() % 10 == 0) {
                // Keys typed ahead, some pages of them.
                std::vector<Input> block;
                for (auto n = 200 + random() % 1500; n > 0; --n)
                  block.push_back(inputs(keys[random() % std::size(keys)]).front());
                keeper.block(block);
                typed.push_back({block, true, 0});
                typed.push_back({});
                continue;
              }
              const Input input = inputs(keys[random() % std::size(keys)]).front();
              keeper.key(input);
              typed.back().inputs.push_back(input);
            }
            make_room(disk);
          }
          const auto files = kept_session_files(dir);
          CHECK_THAT(!files.empty(), "a file");
          const auto kept = read_kept_session(files.front());
          if (!kept) {
            CHECK_THAT(kept.error() == files.front() + ": not a session kept by smithcalc",
                       kept.error());
          } else {
            const std::vector<Input> all = flat(typed), got = flat(kept->parts);
            CHECK_THAT(got.size() <= all.size() && std::equal(got.begin(), got.end(), all.begin()),
                       "what is kept is what was typed, from the start");
            CHECK_THAT(kept->stopped || got.size() == all.size(), "a session cut short says so");
            // The screen at the last kept key, reached by the straight run.
            std::vector<SessionPart> straight;
            std::size_t left = got.size();
            for (const SessionPart& part : typed) {
              if (left == 0) break;
              SessionPart cut = part;
              if (cut.inputs.size() > left) cut.inputs.resize(left);
              left -= cut.inputs.size();
              straight.push_back(cut);
            }
            CHECK_THAT(screen_after(kept->parts_to_resume()) == screen_after(straight),
                       "resumes to the screen of its last kept key");
          }
          std::filesystem::remove_all(dir);
        }
        return "";
      },
      skipped);
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  EXPECT_EQ(failure, "");
}

// --- Windows side by side ------------------------------------------------

// A window open while ten others begin and end: its session is neither
// pruned nor begun anew, and reads back whole; once it ends, the next
// session to begin prunes it like any other. A window killed holds no
// lock: its session is pruned then too.
TEST(SessionFaults, PruningNeverTouchesAnOpenSession) {
  const std::string dir = make_temp_dir("open") + "/smithcalc";
  std::vector<std::string> told;
  std::string open_path;
  {
    SessionKeeper open(dir, nullptr);
    open.on_warning([&](const std::string& w) { told.push_back(w); });
    open.key(inputs("G").front());
    open_path = open.path();
    for (int n = 0; n < 12; ++n) {
      SessionKeeper other(dir, nullptr);
      other.key(inputs("G").front());
      other.key(inputs("C").front());
    }
    EXPECT_TRUE(file_exists(open_path));
    EXPECT_TRUE(kept_session_open(open_path));
    open.key(inputs("C").front());
    const auto kept = read_kept_session(open_path);
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(flat(kept->parts), inputs("GC"));
  }
  EXPECT_TRUE(told.empty()) << told[0];
  EXPECT_EQ(kept_session_files(dir).size(), 11U);
  EXPECT_FALSE(kept_session_open(open_path));
  {
    SessionKeeper next(dir, nullptr);
    next.key(inputs("G").front());
  }
  EXPECT_FALSE(file_exists(open_path));
  EXPECT_EQ(kept_session_files(dir).size(), 10U);

  // Windows killed (no destructor, no unlock but the kernel's): fifteen of
  // them leave ten sessions, the last ten, as --resume numbers them.
  for (int n = 0; n < 15; ++n) {
    const pid_t pid = fork();
    if (pid == 0) {
      auto* killed = new SessionKeeper(dir, nullptr);
      killed->key(inputs("G").front());
      kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  const auto files = kept_session_files(dir);
  EXPECT_EQ(files.size(), 10U);
  for (const std::string& file : files) EXPECT_TRUE(read_kept_session(file)) << file;
}

// --- The folder and its files are the user's alone ------------------------

TEST(SessionFaults, TheFolderAndEveryFileArePrivate) {
  const std::string base = make_temp_dir("private");
  const std::string dir = base + "/smithcalc";
  const KeptMeasurement measured{"m.s1p", 1, "# MHz S RI R 50\n14 0.2 0.1\n21 -0.3 0.4\n"};
  // A folder an earlier run made for everyone to read is made private.
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  chmod(dir.c_str(), 0755);
  // A link planted where the measurement's copy goes: the copy takes its
  // place, its target is untouched.
  write_file(base + "/target", "mine\n");
  ASSERT_EQ(symlink((base + "/target").c_str(), (dir + "/session-0001-1.s1p").c_str()), 0);
  {
    const mode_t mask = umask(022);
    SessionKeeper keeper(dir, nullptr);
    keeper.block(inputs("C2\n14\n50\n10\n21\n50\n-5\n"), &measured);
    umask(mask);
  }
  EXPECT_EQ(mode_of(dir), 0700U);
  EXPECT_EQ(mode_of(dir + "/session-0001.txt"), 0600U);
  EXPECT_EQ(mode_of(dir + "/session-0001-1.s1p"), 0600U);
  EXPECT_EQ(read_file(base + "/target"), "mine\n");
  EXPECT_EQ(read_file(dir + "/session-0001-1.s1p"), measured.text);

  // A state folder that is a link is not written through.
  const std::string linked = base + "/linked";
  ASSERT_EQ(mkdir((base + "/elsewhere").c_str(), 0700), 0);
  ASSERT_EQ(symlink((base + "/elsewhere").c_str(), linked.c_str()), 0);
  std::vector<std::string> told;
  {
    SessionKeeper keeper(linked, nullptr);
    keeper.on_warning([&](const std::string& w) { told.push_back(w); });
    keeper.key(inputs("G").front());
    keeper.key(inputs("C").front());
  }
  ASSERT_EQ(told.size(), 1U);
  EXPECT_EQ(told[0],
            "cannot write the kept session in " + linked +
                ": it is a symbolic link; the sessions are kept only in a folder of their own");
  EXPECT_TRUE(std::filesystem::is_empty(base + "/elsewhere"));
}

// A stray session-999999999.txt: the next session still gets a name that
// is listed and taken up, and the stray one is no loss.
TEST(SessionFaults, NoNameIsMadeThatCannotBeRead) {
  const std::string dir = make_temp_dir("stray") + "/smithcalc";
  std::filesystem::create_directories(dir);
  write_file(dir + "/session-999999999.txt", "smithcalc session 1\nstarted x\nkey G\n");
  {
    SessionKeeper keeper(dir, nullptr);
    keeper.key(inputs("C").front());
    EXPECT_EQ(std::filesystem::path(keeper.path()).filename(), "session-0001.txt");
  }
  const auto files = kept_session_files(dir);
  ASSERT_EQ(files.size(), 2U);
  for (const std::string& file : files) EXPECT_TRUE(read_kept_session(file)) << file;
}

}  // namespace
}  // namespace host
