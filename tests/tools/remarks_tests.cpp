// Menu choice H: two pages of remarks, each ended by any key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialogue.h"
#include "support/in_process.h"
#include "tools/remarks.h"

namespace {

// Rows 0 to 21 of the screen. Blanks at the ends of lines belong to the expected text:
// run_operation keeps every written cell, so trimming one here makes the comparison fail.
const std::vector<std::string> page_1 = {
    "With this program you can check your",
    "paper and pencil work on the Smith-",
    "Chart. You must understand that it",
    "is necessary to first make a study",
    "of this technique.",
    "It is possible with this system to",
    "search by 'trial and error' for a ",
    "a solution.",
    "The easiest way is with series",
    "and/or shunt L or C components.",
    "First enter the resistive part   ",
    "for example 50 ohm.",
    "Then with a resonant L or C move",
    "the complex j-part close to 0 ohm.",
    "",
    "You can consult these references:",
    "1.ARRL-antenna-handbook.",
    "2.Ham Radio, March 1978, page 92.",
    "3.Ham Radio, October 1984,page 120.",
    "4.Ham Radio, October 1989,page 10.",
    "5.Electron, February 1982,page 78.",
    "6.Free Radiomagazine,September 1983.",
};

// Two rows to a source line, read from left to right: rows 0 to 13, with the address following in
// rows 14 to 17.
const std::vector<std::string> page_2_text = {
    "This program will RUN on several",     "computers because it is written in ",
    "KWINTARO 3, an Esperanto computer-",   "language. The only thing you have to",
    "do is to change the subroutines from", "lines 0-999 .",
    "These are available on cassette and",  "sometimes on diskette for:",
    "Apple 2, C64, MSX, P2000, ZX80/81, ",  "BBC, Acorn, MS-DOS machines, etc.",
    "They have also a lot of different",    "programs on audiocassette for you!",
    "Please write for information to:",     "",
};

const std::vector<std::string> address = {
    "Smithcalc Programs",
    "Example Street 1",
    "1234 XY Sampletown",
    "Exampleland",
};

std::vector<std::string> page_screen(std::vector<std::string> lines) {
  lines.resize(30);
  // Row 23 is overwritten, so a page can hold at most 23 lines; the resize before this makes sure
  // that the row exists.
  lines[23] = "       < any key to continue>";
  return lines;
}

TEST(Remarks, BothPagesLineByLineWithTheirBlanks) {
  // Return and an arrow key turn the pages like any other key.
  const auto run = testing_support::run_operation("\n{Down}", smith::show_remarks);
  // -1 means that show_remarks returned by itself: two keys were enough, and no third wait ended
  // the run.
  EXPECT_EQ(run.status, -1);
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[0], page_screen(page_1));
  std::vector<std::string> page_2 = page_2_text;
  page_2.insert(page_2.end(), address.begin(), address.end());
  EXPECT_EQ(run.screens[1], page_screen(page_2));
}

// The same pages by way of the menu: G switches the printer on, H opens the remarks, x and y turn
// the pages and L ends the program, hence status 0 here instead of -1.
TEST(Remarks, BackToTheMenuAfterTwoKeysAndNothingPrinted) {
  const auto run = testing_support::run_keys("GHxyL");
  ASSERT_EQ(run.status, 0);
  // Menu, menu with the printer on, two pages, menu, end.
  ASSERT_EQ(run.screens.size(), 6u);
  // The first rows are enough to tell the pages apart; the test above compares them in full.
  EXPECT_EQ(run.screens[2][0], page_1[0]);
  EXPECT_EQ(run.screens[3][0], page_2_text[0]);
  EXPECT_EQ(run.screens[4][0], "         -- MENU --");
  // This check has meaning only because G turned the printer on before the pages were shown.
  EXPECT_EQ(run.printed, "");
}

}  // namespace
