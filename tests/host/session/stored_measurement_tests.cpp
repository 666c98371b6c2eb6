// The measurement the page keeps with its stored session: a reload brings
// back the whole sweep behind the loads typed from it, byte for byte from
// the file; one the storage refuses, or too large for it, is told and the
// session kept without it; a damaged one is dropped with a note, its keys
// replayed without it, never half read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/measurement/measurement.h"
#include "host/session/stored_measurement.h"
#include "host/session/stored_session.h"
#include "session/stored_items.h"
#include "support/measured_file.h"

namespace host {
namespace {

// A comment with a 0 byte and bytes beyond ASCII, which the file keeps.
constexpr char comment[] = "! dipole caf\xe9 \0 \xff\n";
const std::string dipole_text = std::string(comment, sizeof comment - 1) +
                                "# MHz S RI R 50\n7.0 0.3 0.1\n7.1 0.2 0.4\n7.2 -0.3 0.1\n";
const LoadSource dipole = measured_file("dipole.s1p", 1, dipole_text);
const char* const two_loads = "C2\n14\n50\n10\n21\n50\n-5\n";

std::shared_ptr<const LoadSource> source_of(const LoadSource& file) {
  auto source = measurement_source(file);
  EXPECT_TRUE(source) << source.error();
  return source ? *source : nullptr;
}

// The loads typed in one go from `file`, then `after`, kept in `items`;
// the refused measurement's name, if any.
std::string keep_measured(Items& items, const LoadSource& file, std::string_view after = "A") {
  Front front(items);
  UndoSession session(front);
  front.session = &session;
  const auto source = source_of(file);
  session.type_block(inputs(two_loads), source);
  for (const Input& input : inputs(after)) session.type(input);
  session.run();
  EXPECT_TRUE(front.kept);
  return front.stored.take_refused_measurement();
}

// The session stored in `items`, replayed: the design it ends at, and the
// notes of measurements dropped.
struct Reloaded {
  DesignRecord design;
  std::vector<std::string> dropped;
};
Reloaded reload(Items& items) {
  Front front(items);
  UndoSession session(front);
  front.session = &session;
  auto steps = front.stored.recall();
  EXPECT_TRUE(steps && *steps);
  if (!steps || !*steps) return {};
  session.resume((*steps)->parts);
  session.run();
  return {session.design(), (*steps)->dropped};
}

TEST(StoredMeasurement, AReloadBringsBackTheWholeSweep) {
  Items items;
  EXPECT_EQ(keep_measured(items, dipole), "");
  EXPECT_EQ(items.items["smithcalc-session"],
            "smithcalc session 2\nkeys 22\nundo 0\nblock 0 21 1\n");
  const auto item = read_stored_measurement(items.items["smithcalc-measurement-1"], 1);
  ASSERT_TRUE(item) << item.error();
  EXPECT_EQ(item->name, dipole.name);
  EXPECT_EQ(item->port, dipole.port);
  EXPECT_EQ(item->text, dipole.text);

  const Reloaded reloaded = reload(items);
  EXPECT_TRUE(reloaded.dropped.empty());
  ASSERT_TRUE(reloaded.design.source);
  EXPECT_EQ(reloaded.design.source->name, "dipole.s1p");
  EXPECT_EQ(reloaded.design.source->frequency_hz, source_of(dipole)->frequency_hz);
  EXPECT_EQ(load_impedances(*reloaded.design.source), load_impedances(*source_of(dipole)));
  EXPECT_EQ(reloaded.design.loads.size(), 2u);
  // Kept again as it was.
  EXPECT_EQ(items.items["smithcalc-session"],
            "smithcalc session 2\nkeys 22\nundo 0\nblock 0 21 1\n");
}

TEST(StoredMeasurement, OneTheStorageRefusesIsToldAndTheSessionKept) {
  LoadSource large = dipole;
  large.text.resize(stored_measurement_most + 1, '\n');
  for (const bool too_large : {false, true}) {
    SCOPED_TRACE(too_large ? "too large to offer" : "refused by the storage");
    Items items;
    if (!too_large) items.refused = "smithcalc-measurement-";
    EXPECT_EQ(keep_measured(items, too_large ? large : dipole), "dipole.s1p");
    EXPECT_EQ(items.items.count("smithcalc-measurement-1"), 0u);
    EXPECT_EQ(items.items["smithcalc-session"],
              "smithcalc session 2\nkeys 22\nundo 0\nblock 0 21\n");
    const Reloaded reloaded = reload(items);
    EXPECT_EQ(reloaded.design.loads.size(), 2u);
    EXPECT_FALSE(reloaded.design.source);
  }
}

TEST(StoredMeasurement, ADamagedOneIsDroppedWholeWithANote) {
  const std::string record = "measurement 1 port 1 dipole.s1p\n";
  const struct {
    const char* what;
    std::optional<std::string> item;
    std::string note;
  } cases[] = {
      {"missing", std::nullopt, "smithcalc-measurement-1: it is missing"},
      {"not a measurement", "smithcalc session 2\n",
       "smithcalc-measurement-1: it is not a measurement kept by this page"},
      {"of another number", "measurement 2 port 1 dipole.s1p\n# MHz S RI R 50\n7 0 0\n",
       "smithcalc-measurement-1: measurement 1 expected"},
      {"a byte beyond one", record + "# MHz S RI R 50\n7 0 0\n\xc8\x80",
       "smithcalc-measurement-1: its bytes are damaged"},
      {"cut inside a character", record + "# MHz S RI R 50\n7 0 0\n\xc3",
       "smithcalc-measurement-1: its bytes are damaged"},
      {"no longer Touchstone", record + "# MHz S RI R 50\n7 0\n",
       "dipole.s1p:2: 1 number after the frequency: they come in pairs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Items items;
    keep_measured(items, dipole);
    if (c.item)
      items.items["smithcalc-measurement-1"] = *c.item;
    else
      items.items.erase("smithcalc-measurement-1");
    const Reloaded reloaded = reload(items);
    EXPECT_EQ(reloaded.dropped, std::vector<std::string>{c.note});
    EXPECT_EQ(reloaded.design.loads.size(), 2u);
    EXPECT_FALSE(reloaded.design.source);
    EXPECT_EQ(items.items.count("smithcalc-measurement-1"), 0u);
    EXPECT_EQ(items.items["smithcalc-session"],
              "smithcalc session 2\nkeys 22\nundo 0\nblock 0 21\n");
  }
}

TEST(StoredMeasurement, GoesWithItsBlockAndWithTheSession) {
  Items items;
  // Undone and replaced by other keys, the loads take their file along.
  keep_measured(items, dipole, "A{Undo}{Undo}G");
  EXPECT_EQ(items.items.count("smithcalc-measurement-1"), 0u);
  EXPECT_EQ(items.items["smithcalc-session"], "smithcalc session 2\nkeys 1\nundo 0\n");

  keep_measured(items, dipole);
  ASSERT_EQ(items.items.count("smithcalc-measurement-1"), 1u);
  StoredSession(items).forget();
  EXPECT_TRUE(items.items.empty());
}

}  // namespace
}  // namespace host
