// The main menu as the screen log shows it, its printer switch and the keys
// that only redraw it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialogue.h"

namespace {

using testing_support::run_keys;

// The menu with the printer off: 30 rows, trailing blanks removed.
std::vector<std::string> menu_screen(const std::string& printer_row) {
  std::vector<std::string> rows(30);
  rows[0] = "         -- MENU --";
  rows[3] = "    A. Smith-chart impedance.";
  rows[4] = "    B. VSWR-Circle.";
  rows[5] = "    C. Give frequencies & impedances.";
  rows[6] = "    D. Match impedances.";
  rows[7] = "    E. List result-table.";
  rows[8] = "    F. Plot Smith Chart.";
  rows[9] = printer_row;
  rows[10] = "    H. Remarks.";
  rows[11] = "    I. Calculate inductor.";
  rows[12] = "    J. Calculate capacitor.";
  rows[13] = "    K. Make nice Circle.";
  rows[14] = "    L. End.";
  rows[18] = "    Choice (A-K):";
  return rows;
}

const std::vector<std::string> printer_off = menu_screen("    G. Printer OFF.");
const std::vector<std::string> printer_on = menu_screen("    G. PRINTER ON");

TEST(MainMenu, LaysOutEveryChoiceAndEndsWithL) {
  const auto run = run_keys("L");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.kinds[0], "key");
  EXPECT_EQ(run.screens[0], printer_off);
  // The end: a cleared screen with the stop notice on its second row.
  EXPECT_EQ(run.kinds[1], "end");
  EXPECT_TRUE(run.screens[1][1].starts_with("STOP")) << run.screens[1][1];
  EXPECT_EQ(run.screens[1][0], "");
  EXPECT_TRUE(run.printed.empty());
}

TEST(MainMenu, LowerCaseLEndsTheRunToo) { EXPECT_EQ(run_keys("l").status, 0); }

TEST(MainMenu, PrinterSwitchShowsItsStateAndTogglesBack) {
  const auto run = run_keys("GgL");
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(run.screens[0], printer_off);
  EXPECT_EQ(run.screens[1], printer_on);
  EXPECT_EQ(run.screens[2], printer_off);
  EXPECT_TRUE(run.printed.empty()) << "switching the printer on does not print";
}

TEST(MainMenu, KeysOutsideTheChoicesOnlyRedrawTheMenu) {
  // M, digits, punctuation, Enter, Esc, Backspace, Tab, the arrows (28-31),
  // Delete (127), Ctrl-C outside typed input (code 3), Shift-F1 (scan 84)
  // and characters above 127.
  const auto run = run_keys(
      "M9!@ \n{Esc}{Backspace}{Tab}{Left}{Right}{Up}{Down}{Del}{Ctrl-C}"
      "{Scan-84}{Char-200}{F11}L");
  ASSERT_EQ(run.screens.size(), 20u);
  for (std::size_t i = 0; i + 1 < run.screens.size(); ++i)
    EXPECT_EQ(run.screens[i], printer_off) << "after key " << i;
  EXPECT_EQ(run.status, 0);
}

TEST(MainMenu, KeysWithoutACharacterActAsTheLetterOfTheirScanCode) {
  // Home (scan 71) is G, the printer switch; F10 (68) is D and F7 (65) is A;
  // End (79) is O, beyond the choices.
  const auto home = run_keys("{Home}L");
  ASSERT_EQ(home.screens.size(), 3u);
  EXPECT_EQ(home.screens[1], printer_on);

  const auto end = run_keys("{End}L");
  ASSERT_EQ(end.screens.size(), 3u);
  EXPECT_EQ(end.screens[1], printer_off);
}

TEST(MainMenu, AltLetterIsAScanCodeBelowTheChoices) {
  // Alt-G reports scan code 34, which is no choice: only a redraw.
  const auto run = run_keys("{Alt-G}L");
  ASSERT_EQ(run.screens.size(), 3u);
  EXPECT_EQ(run.screens[1], printer_off);
}

}  // namespace
