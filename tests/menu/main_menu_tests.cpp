// The main menu as the screen log shows it, its printer switch and the keys
// that only redraw it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/run/program_run.h"
#include "platform/keyboard.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/in_process.h"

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

// Bit for bit: a NaN that was accepted is the same NaN in both.
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool at_main_menu() {
  const std::vector<std::string> rows = testing_support::screen_rows();
  return rows.size() > 18 && rows[0] == "         -- MENU --" && rows[18] == "    Choice (A-K):";
}

TEST(MainMenu, EveryPathReturnsWithNoCandidatePending) {
  // Each line is one trip from the menu and back: load entry (demonstration
  // set and typed points, accepted and discarded), every section accepted and
  // then discarded, sections that divide by zero, the table from the menu,
  // both calculators, the chart, the remarks, the calibration and both
  // settings, the printer switch.
  const std::string keys =
      "C\nA"
      "C\nB"
      "DAx\n100\nA"
      "DA100\nB"
      "DB1\nA"
      "DB1\nB"
      "DC100\n1\nA"
      "DC100\n1\nB"
      "DD100\n1\nA"
      "DD100\n1\nB"
      "DE50\n0.66\n300\nA"
      "DE50\n0.66\n300\nB"
      "DF100\nA"
      "DF100\nB"
      "DG1\nA"
      "DG1\nB"
      "DH100\n1\nA"
      "DH100\n1\nB"
      "DI100\n1\nA"
      "DI100\n1\nB"
      "DJ50\n1\n100\no\nS\nA"
      "DJ50\n1\n100\nO\nB"
      "DKu\nU\n4\nA"
      "DKD\n4\nB"
      "DL50\nA"
      "DL50\nB"
      "DM50\nA"
      "DM50\nB"
      "D{Left}NA"
      "DNB"
      "EA"
      "E{Enter}B"
      "I14\n100\nx"
      "J14\n100\nx"
      "Fx"
      "H{Enter}{Enter}"
      "K\n"
      "A75\n"
      "B2.5\n"
      "GG"
      "C2.5\n14\n50\n0\n0\n0\n0\nA"
      "DA0\nA"
      "DKD\n0\nA"
      "DE0\n0\n0\nB"
      "DG0\nA"
      "DM0\nB"
      "EB"
      "Fx"
      "L";
  // At every wait for a choice of the main menu no candidate may be
  // pending: every point's candidate equals its present impedance.
  int menu_waits = 0;
  std::vector<std::string> pending;
  testing_support::FakeHost checker;
  checker.on_wait = [&](platform::WaitKind kind) {
    if (kind != platform::WaitKind::key || !at_main_menu()) return;
    ++menu_waits;
    for (float i = 1; i <= smith::state.point_count; i += 1) {
      const int k = smith::slot(i);
      if (!same(smith::state.new_r[k], smith::state.load_r[k]) ||
          !same(smith::state.new_x[k], smith::state.load_x[k]))
        pending.push_back("menu wait " + std::to_string(menu_waits) + ", point " +
                          std::to_string(k));
    }
  };
  const int status = host::run_program(checker, [&] { testing_support::type_ahead(keys); });
  EXPECT_EQ(status, 0) << "the script ends with L at the menu";
  // The menu at start, once after each of the trips above.
  EXPECT_EQ(menu_waits, 50);
  EXPECT_TRUE(pending.empty()) << pending.front();
}

}  // namespace
