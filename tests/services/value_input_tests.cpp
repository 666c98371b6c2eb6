// Typed values behind "? ": keys go into the type-ahead buffer, the fake
// host records every wait, and the screen text is read back as the screen
// log shows it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "services/text_screen.h"
#include "services/value_input.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/in_process.h"

namespace {

using platform::WaitKind;

using testing_support::run_operation;
using Typed = testing_support::OperationRun;

// Compares whole rows, so a message counts only when it stands alone on its row.
bool shows(const Typed& typed, std::string_view text) {
  for (const std::string& row : typed.screen)
    if (row == text) return true;
  return false;
}

// --- Parsing ---------------------------------------------------------------

struct NumberLine {
  const char* typed;
  bool accepted;
  float value;  // when accepted
};

// Blanks are skipped even inside a number ("1 000" is 1000), D serves as E, and an empty line is
// 0. 16777217 is 2^24 + 1, halfway between the singles 16777216 and 16777218, and goes to the even
// one. Values too large for a single are tested separately, since they add a message of their own.
constexpr NumberLine number_lines[] = {
    {"", true, 0.0f},
    {"   ", true, 0.0f},
    {"1.5", true, 1.5f},
    {"12", true, 12.0f},
    {"  42  ", true, 42.0f},
    {"+7", true, 7.0f},
    {"-.5", true, -0.5f},
    {"- .5", true, -0.5f},
    {".5", true, 0.5f},
    {"5.", true, 5.0f},
    {"1 000", true, 1000.0f},
    {"2.5E-3", true, 2.5e-3f},
    {"2.5e-3", true, 2.5e-3f},
    {"2.5D-3", true, 2.5e-3f},
    {"2.5d-3", true, 2.5e-3f},
    {"1 E 3", true, 1000.0f},
    {"1E+2", true, 100.0f},
    {"0.1", true, 0.1f},
    {"3.4E38", true, 3.4e38f},
    {"3.4028235E38", true, FLT_MAX},  // rounds down to the largest single
    {"1E-50", true, 0.0f},            // too small for a single: 0, not an error
    {"16777217", true, 16777216.0f},
    // Rounded once from the decimal text: via a double it would tie to the
    // even neighbour 1.0000002.
    {"1.0000001788139343261718749", true, 1.00000011920928955078125f},
    {"1,5", false, 0},
    {"12abc", false, 0},
    {"abc", false, 0},
    {"1.2.3", false, 0},
    {".", false, 0},
    {"-", false, 0},
    {"1E", false, 0},  // an exponent needs digits
    {"1E+", false, 0},
    {"1 2 x", false, 0},
    {"1E39x", false, 0},  // letters after the number, not an overflow
    {"&H10", false, 0},
};

TEST(InputNumber, ReadsTheNotationAndRefusesEverythingElse) {
  for (const NumberLine& line : number_lines) {
    // Not 0, so that an empty line is seen to store its 0 rather than leave the field alone.
    float field = 42;
    // The second line is a spare answer: it is read if the first is refused, and stays in the
    // buffer if the first is accepted.
    const Typed typed =
        run_operation(std::string(line.typed) + "\n-999\n", [&] { smith::input_number(field); });
    EXPECT_EQ(typed.status, -1) << line.typed;
    if (line.accepted) {
      EXPECT_EQ(field, line.value) << "typed \"" << line.typed << '"';
      // "-999" and its Enter are five keys, so the call returned after the first line.
      EXPECT_EQ(typed.keys_left, 5u) << line.typed;
      EXPECT_FALSE(shows(typed, "Redo from start")) << line.typed;
    } else {
      EXPECT_EQ(field, -999.0f) << "typed \"" << line.typed << '"';
      EXPECT_TRUE(shows(typed, "Redo from start")) << line.typed;
      // The notation is judged before the size: "1E39x" gets the plain refusal although 1E39 alone
      // would overflow.
      EXPECT_FALSE(shows(typed, "Overflow")) << line.typed;
    }
  }
}

TEST(InputNumber, OverflowBeyondSinglePrecision) {
  // 3.4028236E38 lies just past the point where rounding still gives FLT_MAX, which 3.4028235E38
  // in the table above reaches. 1E99999 is too large even for a double.
  for (const char* line : {"1E39", "-1E39", "3.4028236E38", "1D40", "1E99999"}) {
    float field = 42;
    const Typed typed =
        run_operation(std::string(line) + "\n5\n", [&] { smith::input_number(field); });
    EXPECT_EQ(field, 5.0f) << line;
    EXPECT_EQ(typed.screen[0], std::string("? ") + line);
    // An overflow writes its own line first and then goes the way of any refused line, down to the
    // new question.
    EXPECT_EQ(typed.screen[1], "Overflow");
    EXPECT_EQ(typed.screen[2], "Redo from start");
    EXPECT_EQ(typed.screen[3], "? 5");
  }
}

struct TextLine {
  const char* typed;
  bool accepted;
  // Not compared when the line is refused.
  const char* value;
};

// Blanks around an unquoted text are dropped, those inside it kept. A quote as the first character
// after the blanks protects blanks and commas up to the closing quote, after which only blanks may
// follow. A comma outside quotes would start a second item, so the line is refused.
constexpr TextLine text_lines[] = {
    {"", true, ""},
    {"   ", true, ""},
    {"O", true, "O"},
    {"  hello  ", true, "hello"},
    {"a b  c", true, "a b  c"},
    {"\"a,b\"", true, "a,b"},
    {"  \" x \"  ", true, " x "},
    {"\"open", true, "open"},  // an unclosed quote runs to the end of the line
    {"ab\"c", true, "ab\"c"},  // a quote inside an unquoted text is kept
    {"12abc", true, "12abc"},
    {"a,b", false, ""},
    {"a,", false, ""},
    {",", false, ""},
    {"\"x\"y", false, ""},
    {"\"x\",\"y\"", false, ""},
};

TEST(InputText, ReadsOneQuotedOrUnquotedItem) {
  for (const TextLine& line : text_lines) {
    // Shows that an empty line stores an empty text; an untouched field would still read "before".
    std::string field = "before";
    const Typed typed =
        run_operation(std::string(line.typed) + "\nSENT\n", [&] { smith::input_text(field); });
    EXPECT_EQ(typed.status, -1) << line.typed;
    if (line.accepted) {
      EXPECT_EQ(field, line.value) << "typed " << line.typed;
      // "SENT" and its Enter, not read because the first line was enough.
      EXPECT_EQ(typed.keys_left, 5u) << line.typed;
    } else {
      EXPECT_EQ(field, "SENT") << "typed " << line.typed;
      EXPECT_TRUE(shows(typed, "Redo from start")) << line.typed;
    }
  }
}

// Unlike input_number, this never refuses: it reads as far as the text makes a number and ignores
// the rest, so "1E" is 1, "1,5" is 1, and a text without a number at its start is 0. The result is
// a double, so 1E39 is an ordinary value here.
TEST(TextToNumber, TheNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},      {"abc", 0},         {"", 0},
      {"   3", 3},        {"1 000", 1000},    {"2.5E-3", 2.5e-3},
      {"2.5D-3", 2.5e-3}, {"2.5e-3", 2.5e-3}, {"-.5", -0.5},
      {"- 7", -7},        {"1,5", 1},         {"1E", 1},
      {"1.2.3", 1.2},     {"+", 0},           {".", 0},
      {"1E39", 1e39},     {"0.1", 0.1},       {"1.234568E+07.0", 12345680},
      {"3 Ohm", 3},       {"x3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(smith::text_to_number(c.text), c.value) << c.text;
  // Past the range of a double the result is infinity, with no message.
  EXPECT_TRUE(std::isinf(smith::text_to_number("1E99999")));
}

// --- The dialogue on the screen ----------------------------------------------

TEST(InputNumber, RefusedLineAsksAgainWithoutTheQuestion) {
  // The question is printed by the caller, so input_number does not know it and can repeat only
  // its own "? ".
  const Typed typed = run_operation("1,5\n2\n", [] {
    smith::print_text("What is value (in pf) ");
    smith::input_number(smith::state.last_c_pf);
  });
  EXPECT_EQ(smith::state.last_c_pf, 2.0f);
  // One screen per typed line, not per key: each is taken at the line's first wait, before
  // anything is echoed.
  ASSERT_EQ(typed.screens.size(), 2u);
  EXPECT_EQ(typed.screens[0][0], "What is value (in pf) ? ");
  EXPECT_EQ(typed.screen[0], "What is value (in pf) ? 1,5");
  EXPECT_EQ(typed.screen[1], "Redo from start");
  EXPECT_EQ(typed.screen[2], "? 2");
  EXPECT_EQ(typed.screen[3], "");
  EXPECT_EQ(platform::screen.cursor_row, 3);
  EXPECT_EQ(platform::screen.cursor_column, 0);
}

// A prompt handed to input_number gets "? " added and is repeated in full on each try, unlike a
// question the caller prints.
TEST(InputNumber, APromptOfItsOwnIsWrittenAgain) {
  float field = 0;
  const Typed typed =
      run_operation("x\n3\n", [&] { smith::input_number(field, "What is value (in uH)"); });
  EXPECT_EQ(field, 3.0f);
  EXPECT_EQ(typed.screen[0], "What is value (in uH)? x");
  EXPECT_EQ(typed.screen[1], "Redo from start");
  EXPECT_EQ(typed.screen[2], "What is value (in uH)? 3");
}

TEST(LineInput, EachLineStartsWithOneLineWaitAndShowsTheCursor) {
  float field = 0;
  const Typed typed = run_operation("ab\n7\n", [&] { smith::input_number(field); });
  // "ab" and Enter are three keys: one line_start and two line_continue. "ab" is refused, so "7"
  // and Enter begin a new line with its own line_start.
  const std::vector<WaitKind> expected = {WaitKind::line_start, WaitKind::line_continue,
                                          WaitKind::line_continue, WaitKind::line_start,
                                          WaitKind::line_continue};
  EXPECT_EQ(typed.waits, expected);
  for (const bool shown : typed.cursor_shown) EXPECT_TRUE(shown);
  // The cursor is shown for the typing and hidden again before the call returns.
  EXPECT_FALSE(platform::screen.cursor_visible);
}

TEST(LineInput, BackspaceRemovesTheCharacterBeforeTheCursor) {
  float field = 0;
  // The first Backspace finds an empty line and does nothing; the second removes the 2, and the 3
  // takes its place.
  const Typed typed =
      run_operation("{Backspace}12{Backspace}3\n", [&] { smith::input_number(field); });
  EXPECT_EQ(field, 13.0f);
  EXPECT_EQ(typed.screen[0], "? 13");  // the prompt is never erased
}

TEST(LineInput, BackspaceCrossesARowWrap) {
  std::string field;
  // "? " and 78 letters fill row 0; "b" goes to row 1.
  const std::string a78(78, 'a');
  // The first Backspace removes the "b" on row 1. The second has to step back to column 79 of row
  // 0 to remove the last "a", and the "c" then fills that cell again.
  const Typed typed =
      run_operation(a78 + "b{Backspace}{Backspace}c\n", [&] { smith::input_text(field); });
  EXPECT_EQ(field, std::string(77, 'a') + "c");
  EXPECT_EQ(typed.screen[0], "? " + std::string(77, 'a') + "c");
  EXPECT_EQ(typed.screen[1], "");
  // The full row left the cursor at the start of row 1; Enter goes on to row 2.
  EXPECT_EQ(platform::screen.cursor_row, 2);
}

TEST(LineInput, The256thCharacterIsRefusedWithABeep) {
  std::string field;
  // A line holds 255 characters. The 256th x rings the bell and is dropped, so Backspace removes
  // the 255th, leaving 254, and the y fits again.
  const Typed typed =
      run_operation(std::string(256, 'x') + "{Backspace}y\n", [&] { smith::input_text(field); });
  EXPECT_EQ(typed.bells, 1);
  EXPECT_EQ(field, std::string(254, 'x') + "y");
  // "? " and 255 characters: three full rows and 17 characters.
  EXPECT_EQ(typed.screen[0], "? " + std::string(78, 'x'));
  EXPECT_EQ(typed.screen[1], std::string(80, 'x'));
  EXPECT_EQ(typed.screen[2], std::string(80, 'x'));
  EXPECT_EQ(typed.screen[3], std::string(16, 'x') + "y");
  EXPECT_EQ(typed.screen[4], "");
}

TEST(LineInput, OtherControlCharactersAndExtendedKeysAreIgnored) {
  float field = 0;
  // F7 has 'A' as its second byte and Del is not Backspace: an extended key must be dropped whole,
  // or part of it would land in the line. Unlike a character too many, these keys ring no bell.
  const Typed typed = run_operation("1{Left}{F7}{Tab}{Esc}{Del}{Ctrl-A}{Char-127}{Home}2\n",
                                    [&] { smith::input_number(field); });
  EXPECT_EQ(field, 12.0f);
  EXPECT_EQ(typed.screen[0], "? 12");
  EXPECT_EQ(typed.bells, 0);
}

TEST(LineInput, CharactersAbove127AreEchoed) {
  std::string field;
  const Typed typed = run_operation("{Char-130}{Char-255}\n", [&] { smith::input_text(field); });
  EXPECT_EQ(field, "\x82\xff");
  // Where char is signed these bytes are negative, so they must be handled as unsigned: otherwise
  // they could pass for control characters, and the cells would not hold 130 and 255.
  EXPECT_EQ(platform::screen.chars[0][2], 130);
  EXPECT_EQ(platform::screen.chars[0][3], 255);
}

TEST(LineInput, CtrlCEndsTheRunWithBreak) {
  float field = 42;
  // The break comes in the second try, with "12" already typed. Neither line reaches the field,
  // and the notice goes to a row of its own below the typed text.
  const Typed typed = run_operation("1,5\n12{Ctrl-C}7\n", [&] { smith::input_number(field); });
  EXPECT_EQ(typed.status, platform::exit_break);
  EXPECT_EQ(field, 42.0f);  // a refused line changes nothing
  EXPECT_EQ(typed.screen[0], "? 1,5");
  EXPECT_EQ(typed.screen[1], "Redo from start");
  EXPECT_EQ(typed.screen[2], "? 12");
  EXPECT_EQ(typed.screen[3], "*Break*");
  EXPECT_FALSE(platform::screen.cursor_visible);
}

TEST(LineInput, CtrlCOnAnEmptyRowWritesBreakThere) {
  std::string field;
  // The 78 letters end the row; the cursor already stands at column 0.
  const Typed typed =
      run_operation(std::string(78, 'a') + "{Ctrl-C}", [&] { smith::input_text(field); });
  EXPECT_EQ(typed.status, platform::exit_break);
  // With the cursor already at column 0 no further line end is written; compare the test above,
  // where "12" forces one.
  EXPECT_EQ(typed.screen[1], "*Break*");
}

// The headless host's screen log: one "line" entry per typed line, taken
// once the prompt is on the screen and before the first key.
TEST(LineInput, TheScreenLogHasOneEntryPerTypedLine) {
  host::HeadlessConfig config;
  // Has to be set before the config is moved into the host on the next line.
  config.keep_screen_log = true;
  host::HeadlessHost headless(std::move(config));
  float field = 0;
  platform::reset();
  {
    const testing_support::InCharge in_charge(headless);
    testing_support::type_ahead("1,5\n2.5\n");
    smith::print_text("Resonant freq. (MHz): ");
    smith::input_number(field);
  }
  EXPECT_EQ(field, 2.5f);
  // A log entry has 30 rows. The first has one row of text and 29 empty ones, these 28 and the
  // "\n" added below; the second has three rows of text and 27 empty ones. Trailing blanks are
  // cut, so "? " appears as "?".
  const std::string blank_rows(28, '\n');
  EXPECT_EQ(headless.screen_log(),
            "--- screen 1 line\nResonant freq. (MHz): ?\n" + blank_rows + "\n" +
                "--- screen 2 line\nResonant freq. (MHz): ? 1,5\nRedo from start\n?\n" +
                std::string(27, '\n'));
}

// The whole program: a section's value question refused once, then broken
// off with Ctrl-C.
TEST(LineInput, BreakInAWholeDialogue) {
  const testing_support::Run run = testing_support::run_keys("DA1,5\n12{Ctrl-C}");
  EXPECT_EQ(run.status, platform::exit_break);
  ASSERT_GE(run.kinds.size(), 2u);
  EXPECT_EQ(run.kinds.back(), "end");
  // The last typed line is the one broken off; its entry is followed directly by the final screen.
  EXPECT_EQ(run.kinds[run.kinds.size() - 2], "line");
  const std::vector<std::string>& last = run.screens.back();
  // Searches for the refused line, so the test does not depend on how many rows the section writes
  // above its question.
  std::size_t row = 0;
  while (row < last.size() && last[row].find("? 1,5") == std::string::npos) ++row;
  // Stops the test if the line was not found, and guards the three rows read after it.
  ASSERT_LT(row + 3, last.size()) << testing_support::joined(last);
  EXPECT_TRUE(last[row].ends_with("What is value (in pf) ? 1,5"));
  EXPECT_EQ(last[row + 1], "Redo from start");
  EXPECT_EQ(last[row + 2], "? 12");
  EXPECT_EQ(last[row + 3], "*Break*");
}

}  // namespace
