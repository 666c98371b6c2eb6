#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "sections/section_menu.h"
#include "spice_reference.h"
#include "state/program_state.h"
#include "support/dialogue.h"
#include "support/in_process.h"
#include "support/section_table.h"

namespace sections_testing {
namespace {

using testing::ElementsAre;
using Dialogue = testing_support::Run;
using testing_support::run_keys;
using testing_support::section_of;
using testing_support::top;

const std::vector<std::string> menu_rows = [] {
  std::vector<std::string> rows = {" 0  uH.      0  pF.", "Choose type of matching section", ""};
  for (const testing_support::SectionEntry& section : testing_support::section_table)
    rows.push_back(section.menu_line);
  rows.insert(rows.end(), {"N. stop adding sections", "", "Choice (A-N)"});
  return rows;
}();

// Screens that wait for a key with the section menu on them.
int menu_waits(const Dialogue& run) {
  int n = 0;
  for (std::size_t k = 0; k < run.screens.size(); ++k)
    n += run.kinds[k] == "key" && run.screens[k][1] == "Choose type of matching section";
  return n;
}

// Screens that wait for the proceed or discard choice under `title`.
int reviews(const Dialogue& run, const std::string& title) {
  int n = 0;
  for (std::size_t k = 0; k < run.screens.size(); ++k)
    n += run.kinds[k] == "key" && run.screens[k][0] == title &&
         run.screens[k][21] == "A. Proceed results.";
  return n;
}

TEST(SectionMenu, ShowsTheLastValuesAndTheFourteenSections) {
  const Dialogue run = run_keys("D");
  ASSERT_GE(run.screens.size(), 2u);
  const std::vector<std::string>& menu = run.screens[run.screens.size() - 2];
  EXPECT_EQ(run.kinds[run.screens.size() - 2], "key");
  EXPECT_EQ(top(menu, menu_rows.size()), menu_rows);
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(smith::state.section_names[k], menu_rows[2 + k]);
  EXPECT_EQ(smith::state.section_choice, 0);
}

TEST(SectionMenu, LowerCaseChoosesLikeUpperCase) {
  const Dialogue run = run_keys("Db2.2\nAL");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(smith::state.section_choice, 2);
  EXPECT_EQ(smith::state.last_l_uh, 2.2f);
  bool asked = false;
  for (const auto& screen : run.screens)
    asked |= screen[18] == testing_support::heading_line(smith::add_series_inductor) &&
             screen[19].starts_with("What is value (in uH)?");
  EXPECT_TRUE(asked);
  EXPECT_EQ(reviews(run, section_of('B').menu_line), 1);
}

TEST(SectionMenu, OtherKeysDrawTheMenuAgain) {
  const Dialogue run = run_keys("DO5\n{Left}{F1}@ A100\nAL");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(menu_waits(run), 8);  // the first drawing and seven refused keys
  EXPECT_EQ(reviews(run, section_of('A').menu_line), 1);
  EXPECT_EQ(smith::state.section_choice, 1);
  EXPECT_EQ(smith::state.last_c_pf, 100);
}

TEST(SectionMenu, StopAddingReviewsThePresentLoads) {
  const Dialogue run = run_keys("C\nADNAL");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(reviews(run, "N. stop adding sections"), 1);
  EXPECT_EQ(smith::state.section_choice, 14);
  EXPECT_EQ(smith::state.load_r[1], 2);
  EXPECT_EQ(smith::state.load_x[1], -800);
  EXPECT_EQ(smith::state.load_r[15], 26);
  EXPECT_EQ(smith::state.load_x[15], -24);
}

TEST(SectionMenu, FirstLineShowsTheValuesEnteredLast) {
  const Dialogue run = run_keys("DC47\n3.3\nAD");
  const std::vector<std::string>& menu = run.screens[run.screens.size() - 2];
  EXPECT_EQ(menu[0], " 3.3  uH.      47  pF.");
  EXPECT_EQ(menu[1], "Choose type of matching section");
}

// Every choice from A to N runs its own section once, with its heading on
// the choice line, and the review follows under the chosen menu line.
TEST(SectionMenu, EveryChoiceRunsItsSection) {
  // A to M from the table, then N, which stops adding sections: no heading.
  for (std::size_t k = 0; k < 14; ++k) {
    const testing_support::SectionEntry* section = k < std::size(testing_support::section_table)
                                                       ? &testing_support::section_table[k]
                                                       : nullptr;
    const std::string keys = section ? section->choice + std::string(section->answers) : "N";
    SCOPED_TRACE(keys);
    const Dialogue run = run_keys("C\nAD" + keys + "AL");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(smith::state.section_choice, static_cast<float>(k + 1));
    EXPECT_EQ(reviews(run, menu_rows[3 + k]), 1);
    bool headed = !section;
    for (const auto& screen : run.screens)
      headed |= section && screen[1] == "Choose type of matching section" &&
                screen[18] == testing_support::heading_line(section->operation);
    EXPECT_TRUE(headed);
  }
}

TEST(SectionMenu, FirstLineShowsACalculatedInductor) {
  // 100 ohm at 14 MHz: 1.1368 uH.
  const Dialogue run = run_keys("I14\n100\nxD");
  const std::vector<std::string>& menu = run.screens[run.screens.size() - 2];
  EXPECT_THAT(menu[0], testing::MatchesRegex(" 1\\.1368[0-9]*  uH\\.      0  pF\\."));
}

TEST(SectionMenu, WithoutPointsTheSectionAsksAndTheTableIsEmpty) {
  const Dialogue run = run_keys("DK\nU\n4\nBL");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(reviews(run, section_of('K').menu_line), 1);
  for (const auto& screen : run.screens) {
    if (screen[0] != section_of('K').menu_line) continue;
    EXPECT_EQ(screen[2], "Fr. MHz      R     jX    SWR");
    EXPECT_EQ(screen[4], "");
  }
}

// A capacitor of 0 makes every reactance infinite: the table shows
// asterisks, the section can be discarded, and the next section and the
// chart work on the loads as they were.
TEST(SectionMenu, InfiniteResultsAreShownAndDiscarded) {
  const Dialogue run = run_keys("C\nADA\nBDM50\nAFxL");
  EXPECT_EQ(run.status, 0);
  bool asterisks = false;
  for (const auto& screen : run.screens)
    asterisks |=
        screen[0] == section_of('A').menu_line && screen[4].find("*******") != std::string::npos;
  EXPECT_TRUE(asterisks);
  // Shunt 50 ohm across the demonstration loads as entered.
  const double r = 2, x = -800, rs = 50;
  const std::complex<double> z =
      std::complex<double>(r, x) * rs / (std::complex<double>(r, x) + rs);
  EXPECT_NEAR(smith::state.load_r[1], z.real(), 1e-4);
  EXPECT_NEAR(smith::state.load_x[1], z.imag(), 1e-4);
}

// The tables that the printer received, each a list of its lines. Every
// printed line ends with CR LF and is followed by an empty line.
std::vector<std::vector<std::string>> printed_tables(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = printed.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(printed.substr(at, end - at));
  EXPECT_EQ(at, printed.size()) << "a printed line without CR LF";
  std::vector<std::vector<std::string>> tables(1);
  for (std::size_t k = 0; k < lines.size(); k += 2) {
    EXPECT_TRUE(k + 1 < lines.size() && lines[k + 1].empty()) << "no empty line after " << lines[k];
    if (lines[k] == "-----------------------------") {
      tables.emplace_back();
      continue;
    }
    tables.back().push_back(lines[k]);
  }
  tables.pop_back();
  return tables;
}

struct Row {
  double freq, r, x, swr;
};

Row read_row(const std::string& line) {
  Row row{};
  EXPECT_EQ(line.size(), 28u) << line;
  if (line.size() != 28) return row;
  row.freq = std::stod(line.substr(0, 7));
  row.r = std::stod(line.substr(7, 7));
  row.x = std::stod(line.substr(14, 7));
  row.swr = std::stod(line.substr(21, 7));
  return row;
}

// A printed row against ngspice's impedance: R and jX to the printed decimal
// (rounded, so half a unit plus the float's own error), and the SWR cut down
// to a tenth from the same impedance against 50 ohm. The program holds the
// reflection coefficient g as a float, and s = (1 + g) / (1 - g) magnifies
// its rounding by about s^2 / 2: up to 2 at the demonstration's SWR of 6000.
void expect_row(const std::string& line, double freq, std::complex<double> z) {
  SCOPED_TRACE(line);
  const Row row = read_row(line);
  EXPECT_NEAR(row.freq, freq, 0.051);
  EXPECT_NEAR(row.r, z.real(), 0.051);
  EXPECT_NEAR(row.x, z.imag(), 0.051);
  const double g = std::abs((z - 50.0) / (z + 50.0));
  const double swr = (1 + g) / (1 - g);
  const double rounding = swr * swr * 1e-7 + 1e-4;
  EXPECT_LE(row.swr, swr + rounding);
  EXPECT_GT(row.swr, swr - 0.1 - rounding);
}

struct DemoPoint {
  double freq, r, x;
};
constexpr DemoPoint demo[] = {
    {1.6, 2, -800}, {1.8, 3, -550},  {2.0, 4, -480}, {2.5, 5, -350},  {3.0, 6, -300},
    {4.0, 8, -180}, {5.0, 13, -110}, {7.0, 43, 30},  {8.0, 105, 110}, {10, 370, 180},
    {16, 35, -100}, {18, 20, -35},   {24, 184, -70}, {27, 42.5, -69}, {30, 26, -24},
};

// The demonstration antenna, through a series inductor of 1 uH (accepted),
// a shunt capacitor of 100 pF (discarded) and a 1:2 impedance step-up
// (accepted), run by the program itself with its printer going to a file.
TEST(SectionMenu, DesignChainInThePrinterFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("smithcalc-chain-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path keys = dir / "keys.txt";
  const std::filesystem::path printer = dir / "printer.txt";
  {
    std::ofstream out(keys);
    out << "GC\nADB1\nADF100\nBDKU\n2\nAL";
  }
  const std::string command = std::string(SMITHCALC_BINARY) + " --headless --keys '" +
                              keys.string() + "' --printer '" + printer.string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(printer, std::ios::binary);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);

  const auto tables = printed_tables(printed);
  ASSERT_EQ(tables.size(), 4u) << printed;
  const char* titles[] = {"", section_of('B').menu_line, section_of('F').menu_line,
                          section_of('K').menu_line};
  const char* components[] = {
      "L=    0.0 uH C=    0.0 pF R=    0.0 ohm", "L=    1.0 uH C=    0.0 pF R=    0.0 ohm",
      "L=    1.0 uH C=  100.0 pF R=    0.0 ohm", "L=    1.0 uH C=  100.0 pF R=    0.0 ohm"};
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(titles[t]);
    ASSERT_EQ(tables[t].size(), 19u);
    EXPECT_EQ(tables[t][0], titles[t]);
    EXPECT_EQ(tables[t][1], components[t]);
    EXPECT_EQ(tables[t][2], "Fr. MHz      R     jX    SWR");
    EXPECT_EQ(tables[t][3], "=======   ====   ====    ===");
  }

  if (!ngspice_available()) GTEST_SKIP() << "ngspice is not installed: rows not checked";
  // Circuits from the port: the series inductor, the shunt capacitor across
  // it, and the transformer (as in the transformer test) before the inductor.
  std::vector<SpicePort> inductor, capacitor, transformer;
  for (const DemoPoint& p : demo) {
    const double hz = double(static_cast<float>(p.freq)) * 1e6;
    const std::string load = load_elements("{p}a", p.r, p.x, hz);
    const std::string l = "L{p} {p} {p}a 1e-6\n";
    inductor.push_back({hz, l + load});
    capacitor.push_back({hz, "C{p} {p} 0 100e-12\n" + l + load});
    const std::string n = spice_number(std::sqrt(2.0));
    transformer.push_back({hz, "V{p} {p} {p}c DC 0\nE{p} {p}c 0 {p}b 0 " + n +
                                   "\nF{p} 0 {p}b V{p} " + n + "\nL{p} {p}b {p}a 1e-6\n" + load});
  }
  const auto z_inductor = simulate(inductor);
  const auto z_capacitor = simulate(capacitor);
  const auto z_transformer = simulate(transformer);
  for (int i = 0; i < 15; ++i) {
    expect_row(tables[0][4 + i], demo[i].freq, {demo[i].r, demo[i].x});
    expect_row(tables[1][4 + i], demo[i].freq, z_inductor[i]);
    expect_row(tables[2][4 + i], demo[i].freq, z_capacitor[i]);
    expect_row(tables[3][4 + i], demo[i].freq, z_transformer[i]);
  }
}

}  // namespace
}  // namespace sections_testing
