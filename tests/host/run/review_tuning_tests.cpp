// Up and Down at a section's review, as the window and the page type them:
// the value retyped a step off, one undo step each, and Down taking Up's
// step back; other keys, or keys still waiting, type nothing.
#include <gtest/gtest.h>

#include "host/design/parts_list.h"
#include "host/keys/key_notation.h"
#include "host/keys/key_table.h"
#include "host/run/review_tuning.h"
#include "network/random_design.h"

namespace host {
namespace {

using key_codes::ext;

// A run standing at the review of a shunt C of 150 pF.
void stand_at_review(UndoSession& session) {
  const auto keys = parse_inputs("C1\n7.1\n20\n-30\nADF150\n");
  ASSERT_TRUE(keys) << keys.error();
  for (const Input& input : *keys) session.type(input);
  session.run();
}

std::string section_words(const UndoSession& session) {
  return session.design().computed ? part_words(*session.design().computed) : "none";
}

TEST(ReviewTuning, UpAndDownRetypeTheValueOneStepOff) {
  struct Case {
    platform::Key key;
    bool shift;
    const char* words;
  } cases[] = {
      {ext(72), false, "shunt C 151.5 pF"},
      {ext(72), true, "shunt C 165 pF"},
      {ext(80), false, "shunt C 148.51485 pF"},
  };
  for (const Case& c : cases) {
    QuietFront front;
    UndoSession session(front);
    stand_at_review(session);
    const std::size_t steps = session.undo_steps();
    const auto tuned = type_tuning(session, c.key, c.shift);
    ASSERT_TRUE(tuned);
    EXPECT_EQ(part_words(*tuned), c.words);
    session.run_on();
    EXPECT_EQ(section_words(session), c.words);
    EXPECT_EQ(session.undo_steps(), steps);  // the old value's step gave way to the new
  }
}

TEST(ReviewTuning, DownTakesUpsStepBack) {
  QuietFront front;
  UndoSession session(front);
  stand_at_review(session);
  ASSERT_TRUE(type_tuning(session, ext(72), true));
  session.run_on();
  ASSERT_TRUE(type_tuning(session, ext(80), true));
  session.run_on();
  EXPECT_EQ(section_words(session), "shunt C 150 pF");
}

TEST(ReviewTuning, OtherKeysAndKeysStillWaitingTypeNothing) {
  QuietFront front;
  UndoSession session(front);
  stand_at_review(session);
  EXPECT_FALSE(type_tuning(session, ext(75), false));  // Left
  EXPECT_FALSE(session.has_input());
  session.type(Input(platform::Key{'A', 0}));
  EXPECT_FALSE(type_tuning(session, ext(72), false));
}

}  // namespace
}  // namespace host
