// The text screen, keyboard and printer services, driven through the
// registers and read back from the text grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "services/text_screen.h"
#include "state/program_state.h"
#include "support/in_process.h"

namespace {

using smith::state;
using testing_support::screen_rows;
using testing_support::type_ahead;

// From the state of a new run; no key comes but those typed ahead.
class TextScreen : public testing_support::FreshProgram {
 protected:
  // Works through the registers: set_cursor takes its target from h_pos and v_pos, so both must be
  // stored before the call. They are floats, which lets a case ask for a fraction such as row
  // 22.6.
  static void place(float column, float row) {
    state.h_pos = column;
    state.v_pos = row;
    smith::set_cursor();
  }

  static bool cursor_at(int column, int row) {
    return platform::screen.cursor_column == column && platform::screen.cursor_row == row;
  }
};

// --- Keys ----------------------------------------------------------------------

struct KeyCase {
  const char* keys;  // key notation
  // A std::string, because an extended key reports two bytes of which the first is NUL; as a C
  // string it would compare as empty.
  std::string key_text;
  float key_code;
};

// The code of a letter is that of its capital, so g and G both give 71. An extended key mostly
// gives its second byte: F1 is ';', 59. The arrows and Del do not follow this: Left has 'K', 75,
// as its second byte but reports 28. Codes therefore collide (Home and G are both 71, Down and
// Alt-A both 30), and only key_text tells such keys apart. The length 2 is passed because the
// string constructor would otherwise stop at the NUL.
const KeyCase key_cases[] = {
    {"g", "g", 71},
    {"G", "G", 71},
    {"a", "a", 65},
    {"z", "z", 90},
    {"`", "`", 96},     // just below a: not folded
    {"{{}", "{", 123},  // just above z: not folded
    {"1", "1", 49},
    {"{Enter}", "\r", 13},
    {"{Backspace}", "\b", 8},
    {"{Tab}", "\t", 9},
    {"{Esc}", "\x1b", 27},
    {"{Ctrl-C}", "\x03", 3},
    {"{Char-130}", "\x82", 130},
    {"{Char-255}", "\xff", 255},
    {"{Left}", std::string("\0K", 2), 28},
    {"{Right}", std::string("\0M", 2), 29},
    {"{Down}", std::string("\0P", 2), 30},
    {"{Up}", std::string("\0H", 2), 31},
    {"{Del}", std::string("\0S", 2), 127},
    {"{F1}", std::string("\0;", 2), 59},
    {"{F7}", std::string("\0A", 2), 65},  // the same code as A
    {"{F10}", std::string("\0D", 2), 68},
    {"{Home}", std::string("\0G", 2), 71},
    {"{PgUp}", std::string("\0I", 2), 73},
    {"{End}", std::string("\0O", 2), 79},
    {"{PgDn}", std::string("\0Q", 2), 81},
    {"{Ins}", std::string("\0R", 2), 82},
    {"{F11}", std::string("\0\x85", 2), 133},
    {"{Alt-A}", std::string("\0\x1e", 2), 30},
    {"{Scan-84}", std::string("\0T", 2), 84},
};

TEST_F(TextScreen, ReadKeyReportsTextAndCode) {
  for (const KeyCase& c : key_cases) {
    type_ahead(c.keys);
    smith::read_key();
    EXPECT_EQ(state.key_text, c.key_text) << c.keys;
    EXPECT_EQ(state.key_code, c.key_code) << c.keys;
    // One read must take the whole key, both bytes of an extended one, or the rest would turn up
    // as the next case's key.
    EXPECT_FALSE(platform::key_waiting()) << c.keys;
  }
  EXPECT_TRUE(waits.empty());  // read_key never waits
}

TEST_F(TextScreen, ReadKeyWithNoKeyWaitingReturnsAtOnce) {
  // Stale values, to show that a read without a key clears both registers instead of leaving the
  // last key in them.
  state.key_text = "x";
  state.key_code = 88;
  smith::read_key();
  EXPECT_EQ(state.key_text, "");
  EXPECT_EQ(state.key_code, 0);
  EXPECT_TRUE(waits.empty());
}

TEST_F(TextScreen, KeysTypedAheadAreReadInOrderAndNotEchoed) {
  type_ahead("b{F7}c");
  smith::wait_key();
  EXPECT_EQ(state.key_text, "b");
  EXPECT_EQ(state.key_code, 66);
  smith::wait_key();
  EXPECT_EQ(state.key_code, 65);
  smith::read_key();
  EXPECT_EQ(state.key_text, "c");
  // Two waits for the two wait_key calls: a wait is recorded even when a key is already there,
  // while the read_key after them adds none.
  EXPECT_EQ(waits, std::vector<platform::WaitKind>(2, platform::WaitKind::key));
  EXPECT_EQ(screen_rows()[0], "");
  EXPECT_TRUE(cursor_at(0, 0));
}

// --- Cursor and output --------------------------------------------------------

TEST_F(TextScreen, SetCursorIgnoresPositionsPastColumn79OrRow23) {
  const struct {
    float column, row;
    int to_column, to_row;  // -1: the cursor stays at (3, 2)
  } cases[] = {
      {0, 0, 0, 0},         {79, 23, 79, 23},    {80, 0, -1, -1}, {0, 24, -1, -1},
      {80, 24, -1, -1},     {40, 23.4f, -1, -1},  // past row 23 before any rounding
      {40, 22.6f, 40, 23},                        // fractions go to the nearest cell
      {10.4f, 5.6f, 10, 6},
  };
  for (const auto& c : cases) {
    // Back to (3, 2) before each case, a place no case asks for, so that an ignored request shows
    // as a cursor that has not moved.
    platform::screen.cursor_column = 3;
    platform::screen.cursor_row = 2;
    place(c.column, c.row);
    const int column = c.to_column < 0 ? 3 : c.to_column;
    const int row = c.to_row < 0 ? 2 : c.to_row;
    EXPECT_TRUE(cursor_at(column, row)) << c.column << ", " << c.row;
    EXPECT_EQ(state.h_pos, c.column);  // the registers keep their values
    EXPECT_EQ(state.v_pos, c.row);
  }
}

TEST_F(TextScreen, IgnoredSetCursorLeavesTheNextLineWhereTheCursorWas) {
  place(5, 3);
  // Column 80 is refused as a whole, row included: the cursor stays at (5, 3), hence the five
  // blanks before "here". After that line it stands at (0, 4), where the refused row 24 leaves it
  // for "next".
  place(80, 3);
  smith::print_line("here");
  EXPECT_EQ(screen_rows()[3], "     here");
  place(5, 24);
  smith::print_line("next");
  EXPECT_EQ(screen_rows()[4], "next");
}

TEST_F(TextScreen, ShowHighlightedFramesTheTextInBlanks) {
  // A colour other than the normal 7, so that the return to 7 below can be seen.
  smith::set_colour(4);
  place(0, 2);
  state.text_reg = "G. PRINTER ON ";
  smith::show_highlighted();
  EXPECT_EQ(screen_rows()[2], "    G. PRINTER ON");
  // Four blanks, the text and three blanks were written: 7 more characters.
  for (int column = 0; column < 21; ++column) EXPECT_NE(platform::screen.chars[2][column], 0);
  // A cell holding 0 was never written, unlike one holding a blank. The row text above ends at
  // "ON" either way, so the number of trailing blanks shows only in the cells.
  EXPECT_EQ(platform::screen.chars[2][21], 0);
  EXPECT_EQ(platform::screen.chars[2][4], 'G');
  EXPECT_TRUE(cursor_at(0, 3));
  EXPECT_EQ(smith::current_colour(), 7);
  // The glyphs are in the normal colour, not in the colour set before.
  bool grey = false;
  // The cell of the 'G': cells are 8 pixels wide and 16 high, so row 2 starts at y = 32 and column
  // 4 at x = 32.
  for (int y = 32; y < 48; ++y)
    for (int x = 32; x < 40; ++x) {
      EXPECT_TRUE(platform::screen.pixels[y][x] == 0 || platform::screen.pixels[y][x] == 7);
      grey = grey || platform::screen.pixels[y][x] == 7;
    }
  // Without one lit pixel the colour check in the loop would also pass on an empty cell.
  EXPECT_TRUE(grey);
}

TEST_F(TextScreen, PrintTextStartsANewRowWhenTheTextDoesNotFit) {
  const struct {
    int column;
    int length;
    int start_column, start_row;
  } cases[] = {
      {70, 20, 0, 1},   // 20 characters, 10 left
      {70, 10, 70, 0},  // exactly the rest of the row
      {70, 11, 0, 1},
      {0, 100, 0, 0},  // a long text from column 0 runs on
  };
  for (const auto& c : cases) {
    platform::reset();
    platform::screen.cursor_column = c.column;
    // The single 'x' marks the first character, so the cell that holds it shows where the text
    // began.
    const std::string text = "x" + std::string(c.length - 1, 'y');
    smith::print_text(text);
    EXPECT_EQ(platform::screen.chars[c.start_row][c.start_column], 'x')
        << c.length << " characters at column " << c.column;
    // Counts cells from the top left corner. 10 characters at column 70 end at 80, which is column
    // 0 of row 1: filling a row already moves the cursor on.
    const int end = c.start_row * 80 + c.start_column + c.length;
    EXPECT_TRUE(cursor_at(end % 80, end / 80)) << c.length << " characters at column " << c.column;
  }
}

TEST_F(TextScreen, ALongTextFromTheMiddleOfARowStartsOnTheNextRowAndRunsOn) {
  platform::screen.cursor_column = 5;
  smith::print_line(std::string(100, 'z'));
  const auto lines = screen_rows();
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], std::string(80, 'z'));
  EXPECT_EQ(lines[2], std::string(20, 'z'));
  EXPECT_TRUE(cursor_at(0, 3));
}

TEST_F(TextScreen, OutputPastTheBottomRowScrollsUp) {
  smith::print_line("top");
  place(0, 23);
  smith::print_line("row 23");
  // These lines fill rows 24 to 29, below what set_cursor can reach. The line end after "more 5"
  // then scrolls the screen by one, so "row 23" is found on row 22.
  for (int i = 0; i < 6; ++i) smith::print_line("more " + std::to_string(i));
  const auto lines = screen_rows();
  EXPECT_EQ(lines[0], "");  // "top" has scrolled off
  EXPECT_EQ(lines[22], "row 23");
  EXPECT_EQ(lines[28], "more 5");
  EXPECT_EQ(lines[29], "");
  EXPECT_TRUE(cursor_at(0, 29));
}

TEST_F(TextScreen, ClearScreenKeepsTheColour) {
  smith::set_colour(4);
  smith::print_line("text");
  // A pixel far below the written text, to show that clearing covers graphics as well as
  // characters.
  platform::set_pixel(300, 300, 1);
  smith::clear_screen();
  EXPECT_TRUE(cursor_at(0, 0));
  EXPECT_EQ(screen_rows()[0], "");
  EXPECT_EQ(platform::screen.pixels[300][300], 0);
  EXPECT_EQ(smith::current_colour(), 4);
}

TEST_F(TextScreen, SetColourChangesOnlyWhatIsWrittenAfterIt) {
  smith::print_text("A");
  smith::set_colour(4);
  smith::print_text("B");
  int a = 0, b = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      // The background is 0, so the largest value in a cell is the colour of its glyph. 'A' is in
      // column 0, 'B' eight pixels to the right.
      a = std::max<int>(a, platform::screen.pixels[y][x]);
      b = std::max<int>(b, platform::screen.pixels[y][x + 8]);
    }
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 4);
}

// --- Bell, printer, end -------------------------------------------------------------

TEST_F(TextScreen, BeepRingsTheBellOnce) {
  smith::beep();
  EXPECT_EQ(host.bells, 1);
}

TEST_F(TextScreen, PrinterLinesEndWithCarriageReturnAndLineFeed) {
  state.text_reg = "  12.5   50.0";
  smith::printer_text();
  smith::printer_newline();
  // The first line end belongs to printer_text, the second is the empty line of printer_newline.
  EXPECT_EQ(host.printed, "  12.5   50.0\r\n\r\n");
  EXPECT_EQ(state.text_reg, "  12.5   50.0");
}

TEST_F(TextScreen, EndProgramClearsTheScreenAndWritesTheStopNotice) {
  smith::print_line("menu text");
  // end_program leaves by throwing RunEnded; if it returned, the -1 would stay and fail the check
  // below.
  int status = -1;
  try {
    smith::end_program();
  } catch (const platform::RunEnded& ended) {
    status = ended.status;
  }
  EXPECT_EQ(status, platform::exit_ok);
  const auto lines = screen_rows();
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1].substr(0, 4), "STOP");
  for (std::size_t row = 2; row < lines.size(); ++row) EXPECT_EQ(lines[row], "") << row;
}

}  // namespace
