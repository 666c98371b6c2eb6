// The Touchstone reader: one small file for each rule of the format, and
// one for each way a file can be wrong. The real files of scikit-rf are
// read in touchstone_real_files_tests.cpp and compared by a Python script.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/touchstone/touchstone.h"
#include "host/touchstone/touchstone_reader.h"

namespace host {
namespace {

using cd = std::complex<double>;

// One text that must be read, with the values expected for one of its ports. The expected values
// are in the units of the result, not those of the text, so a row also checks the scaling and the
// conversion to a reflection.
struct GoodCase {
  const char* what;
  // The ending counts: "a.s3p" tells the reader that there are three ports, while "a.ts" tells it
  // nothing and its text needs [Number of Ports].
  const char* name;
  const char* text;
  // Counted from 1; the reader gives the reflection of this port alone.
  int port;
  std::vector<double> frequency_hz;
  // One reflection for each frequency, in the same order. Z and Y data are expected here already
  // converted.
  std::vector<cd> gamma;
  // The reference of the port asked for, which may differ from the option line's: in the row with
  // a reference per port, R is 50 but port 2 has 75.
  double reference_ohm;
};

// The values follow by hand. An angle of 90 degrees turns 0.5 into 0.5j, and -20 dB at 180 degrees
// is 10^(-20/20) = 0.1 turned to -0.1. A normalised z of 3 gives (3 - 1) / (3 + 1) = 0.5, and a
// normalised y of 3 gives (1 - 3) / (1 + 3) = -0.5. Version 2 reaches the same two from 150 / 50 =
// 3 and 0.06 * 50 = 3. In the two-port text with version 1 noise, the frequency falls from 2 back
// to 1: there the noise begins, and it adds no frequency to the result.
const GoodCase good_cases[] = {
    {"RI in MHz",
     "a.s1p",
     "# MHz S RI R 50\n1 0.5 0.25\n2.5 0 -0.5\n",
     1,
     {1e6, 2.5e6},
     {{0.5, 0.25}, {0, -0.5}},
     50},
    {"no option line: GHz S MA R 50", "a.s1p", "1 0.5 90\n", 1, {1e9}, {{0, 0.5}}, 50},
    {"options in any order and case",
     "a.s1p",
     "# ri r 75 KHZ s\n3 0.1 0.2\n",
     1,
     {3e3},
     {{0.1, 0.2}},
     75},
    {"a UTF-8 byte-order mark before the first line",
     "a.s1p",
     "\xEF\xBB\xBF# MHz S RI R 50\n1 0.5 0.25\n",
     1,
     {1e6},
     {{0.5, 0.25}},
     50},
    {"dB and angle", "a.s1p", "# Hz S DB R 50\n10 -20 180\n", 1, {10}, {{-0.1, 0}}, 50},
    {"comments, blank lines, CR LF",
     "a.s1p",
     "! measured today\r\n\r\n# MHz S RI R 50 ! option\r\n  1  0.1\t0.2 ! data\r\n",
     1,
     {1e6},
     {{0.1, 0.2}},
     50},
    {"Z of version 1 is normalised", "a.s1p", "# MHz Z RI R 50\n1 3 0\n", 1, {1e6}, {{0.5, 0}}, 50},
    {"Y of version 1 is normalised",
     "a.s1p",
     "# MHz Y RI R 50\n1 3 0\n",
     1,
     {1e6},
     {{-0.5, 0}},
     50},
    {"Z of version 2 is in ohm",
     "a.ts",
     "[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
     "[Network Data]\n1 150 0\n[End]\n",
     1,
     {1e6},
     {{0.5, 0}},
     50},
    {"Y of version 2 is in siemens",
     "a.ts",
     "[Version] 2.0\n# MHz Y RI R 50\n[Number of Ports] 1\n[Network Data]\n1 0.06 0\n[End]\n",
     1,
     {1e6},
     {{-0.5, 0}},
     50},
    {"two-port, port 1",
     "a.s2p",
     "# MHz S RI\n1 0.1 0 0.2 0 0.3 0 0.4 0\n",
     1,
     {1e6},
     {{0.1, 0}},
     50},
    {"two-port, port 2",
     "a.S2P",
     "# MHz S RI\n1 0.1 0 0.2 0 0.3 0 0.4 0\n",
     2,
     {1e6},
     {{0.4, 0}},
     50},
    {"three ports over three lines",
     "a.s3p",
     "# MHz S RI\n1 0.1 0 0.2 0 0.3 0\n0.4 0 0.5 0 0.6 0\n0.7 0 0.8 0 0.9 0\n"
     "2 0.1 1 0.2 1 0.3 1\n0.4 1 0.5 1 0.6 1\n0.7 1 0.8 1 0.9 1\n",
     2,
     {1e6, 2e6},
     {{0.5, 0}, {0.5, 1}},
     50},
    {"version 2 reference per port, over two lines",
     "a.ts",
     "[Version] 2.0\n# GHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
     "[Number of Frequencies] 1\n[Reference] 50\n75\n[Network Data]\n1 0.1 0 0.2 0 0.3 0 0.4 0\n"
     "[End]\n",
     2,
     {1e9},
     {{0.4, 0}},
     75},
    {"lower triangle",
     "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 3\n[Matrix Format] Lower\n[Network Data]\n"
     "1 0.1 0\n0.2 0 0.5 0\n0.3 0 0.6 0 0.9 0\n[End]\n",
     3,
     {1e6},
     {{0.9, 0}},
     50},
    {"upper triangle",
     "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 3\n[Matrix Format] upper\n[Network Data]\n"
     "1 0.1 0 0.2 0 0.3 0\n0.5 0 0.6 0\n0.9 0\n[End]\n",
     2,
     {1e6},
     {{0.5, 0}},
     50},
    {"version 1 noise data after the S data",
     "a.s2p",
     "# MHz S RI\n1 0.1 0 0.2 0 0.3 0 0.4 0\n2 0.1 0 0.2 0 0.3 0 0.4 0\n1 1.2 0.3 45 0.2\n",
     1,
     {1e6, 2e6},
     {{0.1, 0}, {0.1, 0}},
     50},
    {"version 2 noise data and information",
     "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Number of Noise Frequencies] 1\n"
     "[Network Data]\n1 0.1 0\n[Noise Data]\n1 1.2 0.3 45 0.2\n[End]\n"
     "[Begin Information]\nanything [at all]\n[End Information]\n",
     1,
     {1e6},
     {{0.1, 0}},
     50},
    {"comments and blank lines after [End]",
     "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Network Data]\n1 0.1 0\n[End]\n\n"
     "! the end\n",
     1,
     {1e6},
     {{0.1, 0}},
     50},
};

TEST(Touchstone, ReadsEachRuleOfTheFormat) {
  for (const GoodCase& c : good_cases) {
    SCOPED_TRACE(c.what);
    const auto read = read_touchstone(c.text, c.name, c.port);
    // Must stop here on a failure, since the lines below look into the result. An ASSERT leaves
    // the whole test, so the rows after a refused one are not tried.
    ASSERT_TRUE(read.ok()) << read.error();
    // Compared exactly: scaling to Hz must give the very double that the row's literal gives, as
    // with 2.5 MHz and 2.5e6.
    EXPECT_EQ(read->frequency_hz, c.frequency_hz);
    // The sizes have to agree before the loop indexes both vectors by the row's count.
    ASSERT_EQ(read->gamma.size(), c.gamma.size());
    for (std::size_t i = 0; i < c.gamma.size(); ++i) {
      // A tolerance is needed here, because the angles go through sine and cosine: the cosine of
      // 90 degrees, taken in radians as a double, is not exactly 0.
      EXPECT_NEAR(read->gamma[i].real(), c.gamma[i].real(), 1e-12) << i;
      EXPECT_NEAR(read->gamma[i].imag(), c.gamma[i].imag(), 1e-12) << i;
    }
    EXPECT_EQ(read->reference_ohm, c.reference_ohm);
    EXPECT_EQ(read->port, c.port);
  }
}

TEST(Touchstone, KeepsTheLineOfEachFrequency) {
  const auto read =
      read_touchstone("! two\n# MHz S RI\n1 0 0 0 0\n0 0 0 0\n\n2 0 0 0 0\n0 0 0 0\n", "a.s2p", 1);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->line, (std::vector<std::uint64_t>{3, 6}));
}

// One text that must be refused, with the whole message expected. Name and port belong to the
// fault in some rows: "a.txt" gives no number of ports, and port 3 is asked of a file that has
// two.
struct BadCase {
  const char* what;
  const char* name;
  const char* text;
  int port;
  // The message in full, from the file name on. Most rows have the line number after the name; a
  // fault of the file as a whole, such as no network data, has none.
  const char* message;
};

const BadCase bad_cases[] = {
    {"not Touchstone", "a.s1p", "<html>\n", 1,
     "a.s1p:1: \"<html>\" is not a number (is this a Touchstone file?)"},
    {"empty", "a.s1p", "! nothing\n", 1, "a.s1p: no network data (is this a Touchstone file?)"},
    {"odd number of values", "a.s1p", "# MHz S RI\n1 0.5 0.5\n2 0.5\n", 1,
     "a.s1p:3: 1 number after the frequency: they come in pairs"},
    {"fewer values than the ports need", "a.s2p", "# MHz S RI\n1 0.1 0 0.2 0\n2 0 0 0 0 0 0 0 0\n",
     1, "a.s2p:2: 4 numbers after the frequency, fewer than the 8 that 2 ports need"},
    {"the last frequency short", "a.s3p", "# MHz S RI\n1 0 0 0 0 0 0\n0 0 0 0 0 0\n", 1,
     "a.s3p:2: 12 numbers after the frequency, fewer than the 18 that 3 ports need"},
    {"more values than the ports need", "a.s1p", "# MHz S RI\n1 0.1 0 0.2 0\n", 1,
     "a.s1p:2: 4 numbers after the frequency, more than the 2 of 1 port"},
    {"frequencies that do not increase", "a.s1p", "# MHz S RI\n2 0 0\n2 0 0\n", 1,
     "a.s1p:3: frequency 2 is not above the 2 of line 2"},
    {"reference 0 on the option line", "a.s1p", "# MHz S RI R 0\n1 0 0\n", 1,
     "a.s1p:1: reference impedance 0 ohm is not positive"},
    {"reference 0 of a port", "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Reference] 50 0\n[Network Data]\n", 1,
     "a.ts:4: reference impedance 0 ohm of port 2 is not positive"},
    {"a complex reference", "a.s1p", "# GHz S RI R (50+50j)\n1 0 0\n", 1,
     "a.s1p:1: reference impedance \"(50+50j)\" is not a number"},
    {"a port the file does not have", "a.s2p", "# MHz S RI\n1 0 0 0 0 0 0 0 0\n", 3,
     "a.s2p: there is no port 3: the file has 2 ports"},
    {"Z data of several ports", "a.s2p", "# MHz Z RI\n1 0 0 0 0 0 0 0 0\n", 1,
     "a.s2p:1: Z data of 2 ports: Z and Y data are read for one port only"},
    {"Y data of several ports", "a.ts",
     "[Version] 2.0\n# MHz Y RI\n[Number of Ports] 3\n[Network Data]\n1 0 0\n", 1,
     "a.ts:2: Y data of 3 ports: Z and Y data are read for one port only"},
    {"hybrid parameters", "a.s2p", "# MHz H RI\n1 0 0 0 0 0 0 0 0\n", 1,
     "a.s2p:1: hybrid (G or H) parameters give no reflection; S, Z or Y can be read"},
    {"unknown option", "a.s1p", "# MHz S XY\n", 1, "a.s1p:1: unknown option \"XY\""},
    {"unknown keyword", "a.ts", "[Version] 2.0\n[Colour] blue\n", 1,
     "a.ts:2: unknown keyword \"[Colour]\""},
    {"version 3", "a.ts", "[Version] 3.0\n", 1, "a.ts:1: version \"3.0\" is neither 1.x nor 2.x"},
    {"data before [Network Data]", "a.ts", "[Version] 2.0\n[Number of Ports] 1\n1 0 0\n", 1,
     "a.ts:3: data before [Network Data]"},
    {"a wrong count of frequencies", "a.ts",
     "[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 2\n[Network Data]\n1 0 0\n", 1,
     "a.ts:3: [Number of Frequencies] is 2, the data has 1"},
    {"no number of ports", "a.txt", "1 0 0\n", 1,
     "a.txt:1: the number of ports is unknown: no [Number of Ports], and the name does not end "
     "in .sNp"},
    {"Z of minus the reference", "a.s1p", "# MHz Z RI\n1 -1 0\n", 1,
     "a.s1p:2: an impedance of minus the reference impedance has no reflection coefficient"},
    {"infinite values", "a.s1p", "# MHz S RI\n1 0 0\n2 inf 0\n", 1,
     "a.s1p:3: \"inf\" is not a number"},
    {"beyond double", "a.s1p", "# MHz S RI\n1 0 0\n2 1e400 0\n", 1,
     "a.s1p:3: \"1e400\" is not a number"},
    {"control bytes are shown escaped", "a.s1p", "\x01\xff\n", 1,
     "a.s1p:1: \"\\x01\\xff\" is not a number (is this a Touchstone file?)"},
    {"more ports after the references of fewer", "a.ts",
     "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 1\n[Reference] 75\n"
     "[Number of Ports] 9999\n[Network Data]\n1 0.2 0\n",
     9999, "a.ts:5: [Number of Ports] is given twice: first on line 3"},
    {"ports after the references of the name's", "a.s2p",
     "[Reference] 50 75\n[Number of Ports] 3\n# MHz S RI\n1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     3, "a.s2p:2: [Number of Ports] comes after the [Reference] of line 1"},
    {"a keyword twice, in any case", "a.ts",
     "[Version] 2.0\n[Number of Ports] 1\n[matrix format] Full\n[Matrix  Format] Full\n", 1,
     "a.ts:4: [Matrix  Format] is given twice: first on line 3"},
    {"[Network Data] twice", "a.ts",
     "[Version] 2.0\n[Number of Ports] 1\n[Network Data]\n1 0 0\n[Network Data]\n2 0 0\n", 1,
     "a.ts:5: [Network Data] is given twice: first on line 3"},
    {"[Version] twice", "a.ts", "[Version] 2.0\n[Version] 2.1\n", 1,
     "a.ts:2: [Version] is given twice: first on line 1"},
    {"text after [End]", "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Network Data]\n1 0.1 0\n[End]\nrubbish\n", 1,
     "a.ts:7: text after the [End] of line 6"},
    {"data after [End]", "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Network Data]\n1 0.1 0\n[End]\n2 0.1 0\n", 1,
     "a.ts:7: text after the [End] of line 6"},
    {"data on the line of [Network Data]", "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Network Data] 1 0.1 0\n2 0.1 0\n[End]\n", 1,
     "a.ts:4: \"1 0.1 0\" after [Network Data], which stands alone on its line"},
    {"text on the line of [End]", "a.ts",
     "[Version] 2.0\n# MHz S RI\n[Number of Ports] 1\n[Network Data]\n1 0.1 0\n[End] 2 0.1 0\n", 1,
     "a.ts:6: \"2 0.1 0\" after [End], which stands alone on its line"},
    {"two references", "a.s1p", "# MHz S RI R 50 R 75\n1 0 0\n", 1,
     "a.s1p:1: option \"R\" after \"R\": one reference impedance only"},
    {"two units", "a.s1p", "# MHz GHz S RI\n1 0 0\n", 1,
     "a.s1p:1: option \"GHz\" after \"MHz\": one frequency unit only"},
    {"two parameters", "a.s1p", "# MHz S RI Z\n1 0 0\n", 1,
     "a.s1p:1: option \"Z\" after \"S\": one parameter only"},
    {"two formats", "a.s1p", "# ma MHz S RI\n1 0 0\n", 1,
     "a.s1p:1: option \"RI\" after \"ma\": one format only"},
    {"a byte-order mark only at the start", "a.s1p",
     "# MHz S RI\n\xEF\xBB\xBF"
     "1 0 0\n",
     1, "a.s1p:2: \"\\xef\\xbb\\xbf1\" is not a number (is this a Touchstone file?)"},
    {"a port impedance before the first frequency", "a.s1p",
     "# GHz S RI\n! Port Impedance 50 0\n1 0.1 0\n", 1,
     "a.s1p:2: \"! Port Impedance\" stands after the numbers of a frequency, not before the "
     "first"},
    {"a port impedance among the numbers of a frequency", "a.s2p",
     "# GHz S RI\n1 0.1 0 0 0\n! Port Impedance 50 0 50 0\n0 0 0.2 0\n", 1,
     "a.s2p:3: \"! Port Impedance\" stands after the numbers of a frequency, not among them"},
    {"a frequency without a port impedance", "a.s1p",
     "# GHz S RI\n1 0.1 0\n! Port Impedance 50 0\n2 0.1 0\n3 0.1 0\n! Port Impedance 50 0\n", 1,
     "a.s1p:4: this frequency has no \"! Port Impedance\", as those before it have"},
    {"the last frequency without a port impedance", "a.s1p",
     "# GHz S RI\n1 0.1 0\n! Port Impedance 50 0\n2 0.1 0\n", 1,
     "a.s1p:4: this frequency has no \"! Port Impedance\", as those before it have"},
    {"port impedances from the second frequency on", "a.s1p",
     "# GHz S RI\n1 0.1 0\n2 0.1 0\n! Port Impedance 50 0\n", 1,
     "a.s1p:4: \"! Port Impedance\" for the frequency of line 3, but none for that of line 2"},
    {"two port impedances for a frequency", "a.s1p",
     "# GHz S RI\n1 0.1 0\n! Port Impedance 50 0\n! Port Impedance 50 0\n", 1,
     "a.s1p:4: a second \"! Port Impedance\" for the frequency of line 2"},
    {"a port impedance without resistance", "a.s1p",
     "# GHz S RI\n1 0.1 0\n! Port Impedance 0 29.25\n", 1,
     "a.s1p:3: port impedance 0+29.25j ohm of port 1 has no resistance: no impedance follows "
     "from a reflection against it"},
    {"a port impedance in words", "a.s1p", "# GHz S RI\n1 0.1 0\n! Port Impedance: 50 ohm\n", 1,
     "a.s1p:3: port impedance \":\" is not a number"},
    {"too few port impedances", "a.s2p",
     "# GHz S RI\n1 0.1 0 0 0 0 0 0.2 0\n! Port Impedance 50 0\n2 0.1 0 0 0 0 0 0.2 0\n", 2,
     "a.s2p:3: \"! Port Impedance\" gives 2 of the 4 numbers of 2 ports"},
    {"too many port impedances", "a.s1p", "# GHz S RI\n1 0.1 0\n! Port Impedance 50 0 50 0\n", 1,
     "a.s1p:3: \"! Port Impedance\" gives more than the 2 numbers of 1 port"},
    {"port impedances of Z data", "a.s1p", "# MHz Z RI\n1 1 0\n! Port Impedance 50 0\n", 1,
     "a.s1p:3: \"! Port Impedance\" goes with S data, not Z data"},
    {"a second option line", "a.s1p", "# Hz S RI R 50\n# GHz S MA R 10\n1 0.1 0\n", 1,
     "a.s1p:2: a second option line: the first is line 1"},
    {"an option line after the data", "a.s1p", "1 0.5 0\n# GHz S RI R 50\n2 0.5 90\n", 1,
     "a.s1p:2: the option line comes after the data"},
    {"Z data of two ports named after the data", "a.s2p",
     "1 0 0 0 0 0 0 0 0\n! Z from here on\n# MHz Z RI\n2 0 0 0 0 0 0 0 0\n", 1,
     "a.s2p:3: the option line comes after the data"},
};

TEST(Touchstone, EachBadInputIsOneLineNamingFileAndLine) {
  for (const BadCase& c : bad_cases) {
    SCOPED_TRACE(c.what);
    const auto read = read_touchstone(c.text, c.name, c.port);
    // error() is only asked for once the reading is known to have failed; a text read by mistake
    // ends the test here.
    ASSERT_FALSE(read.ok());
    // The whole text is compared, so a change of wording in the reader needs the same change in
    // its row.
    EXPECT_EQ(read.error(), c.message);
  }
}

TEST(Touchstone, PortImpedancesOfEachFrequencyAsHfssWritesThem) {
  // After each frequency, the impedance of every port, real and imaginary;
  // the first number may touch the words, and more ports take more lines.
  const char* const text =
      "! Exported from HFSS\n# GHz S RI\n"
      "1 0.1 0 0 0 0 0 0.2 0\n! Gamma ! 1 0 2 0\n! Port Impedance40 1 \n!  60 -2\n\n"
      "2 0.1 0 0 0 0 0 0.2 0\n! Port Impedance 41 1 61 -2\n";
  // The same text is read once for each port, and each reading has to pick its own pair. For the
  // first frequency, port 1 has the 40 1 that touches the words and port 2 the 60 -2 of the next
  // comment line. The "! Gamma" comment between the data and the impedances must not disturb this.
  for (const int port : {1, 2}) {
    const auto read = read_touchstone(text, "a.s2p", port);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->frequency_hz, (std::vector<double>{1e9, 2e9}));
    EXPECT_EQ(read->port_impedance_ohm, (port == 1 ? std::vector<cd>{{40, 1}, {41, 1}}
                                                   : std::vector<cd>{{60, -2}, {61, -2}}));
  }
  // Without them the option line's reference holds.
  const auto plain = read_touchstone("# GHz S RI R 75\n1 0 0\n", "a.s1p");
  ASSERT_TRUE(plain.ok());
  // Left empty, not filled with the 75 ohm of the option line: an empty vector means that no
  // frequency has an impedance of its own.
  EXPECT_TRUE(plain->port_impedance_ohm.empty());
}

// A text as a file is read: in runs of whole lines, cut at newlines
// chosen by `cut`.
template <typename Cut>
Result<PortReflection> read_in_runs(std::string_view text, const char* name, int port, Cut cut) {
  // The reader is told the size of the whole text at the start, although the text then comes in
  // pieces.
  touchstone::Reader reader(name, port, text.size());
  // Where the run not yet handed over begins. It moves only when a run is taken, so the newlines
  // passed over in between stay inside the run.
  std::size_t start = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    // Without a cut here, this line and the next go to the reader in one run.
    if (!cut()) continue;
    // The newline at the cut belongs to neither run, while those inside a run stay. If "a\nb\nc"
    // is cut at its second newline only, the runs are "a\nb" and "c". A failed take() ends the
    // reading, and the reader's error becomes the result.
    if (!reader.take(text.substr(start, at - start))) return Failure{reader.error};
    start = at + 1;
  }
  // What is left after the last cut, which is empty when the text ends in a newline and was cut
  // there. finish() comes after the last run and is not called if that run failed; faults that
  // only the end can show, such as a last frequency cut short, have to come out by then.
  if (!reader.take(text.substr(start)) || !reader.finish()) return Failure{reader.error};
  // The result is a member of the reader, not a local of its own, so without the move it would be
  // copied; the reader is not used again.
  return std::move(reader.result);
}

// Both must succeed with equal values or both fail with the same message. A failed ASSERT leaves
// this function only, so the caller goes on with its next text or trial.
void expect_same(const Result<PortReflection>& runs, const Result<PortReflection>& whole) {
  ASSERT_EQ(runs.ok(), whole.ok());
  // After a failure there are no values to compare, so the message is checked and the rest is
  // skipped.
  if (!whole.ok()) {
    EXPECT_EQ(runs.error(), whole.error());
    return;
  }
  // Equality without a tolerance, here and below: the same numbers go through the reader both
  // ways, so a cut between lines must not change a single result.
  EXPECT_EQ(runs->frequency_hz, whole->frequency_hz);
  EXPECT_EQ(runs->gamma, whole->gamma);
  // Fails if the reader starts counting lines afresh with each run, or miscounts the newline
  // dropped at a cut.
  EXPECT_EQ(runs->line, whole->line);
  EXPECT_EQ(runs->impedance_ohm, whole->impedance_ohm);
  EXPECT_EQ(runs->port_impedance_ohm, whole->port_impedance_ohm);
  EXPECT_EQ(runs->reference_ohm, whole->reference_ohm);
}

TEST(Touchstone, ReadInRunsOfLinesAsWhole) {
  // Every rule and every fault of the tables (a byte-order mark on a later
  // line among them), and what goes on over lines: the reference
  // impedances, the information, the port impedances; and ends of line.
  std::vector<std::pair<std::string, std::string>> texts;  // name, text
  for (const GoodCase& c : good_cases) texts.emplace_back(c.name, c.text);
  // The expected values of both tables are left aside and port 1 is asked of every text. Some rows
  // therefore end otherwise than in their own test: the one that asks for port 3 of two is now
  // simply read. Only the agreement of the two ways counts.
  for (const BadCase& c : bad_cases) texts.emplace_back(c.name, c.text);
  // Ends without a newline, so the last run holds data, and the byte-order mark comes before an
  // option line that may be a run of its own.
  texts.emplace_back("a.s1p", "\xEF\xBB\xBF# MHz S RI\r\n1 0.5 0\r\n2 0.5 0");
  // A cut can fall between "! Port Impedance40 1" and the comment line that goes on with 60 -2, so
  // the reader has to remember across runs that port 2 is still to come.
  texts.emplace_back("a.s2p",
                     "# GHz S RI\n1 0.1 0 0 0 0 0 0.2 0\n! Port Impedance40 1 \n!  60 -2\n\n"
                     "2 0.1 0 0 0 0 0 0.2 0\n! Port Impedance 41 1 61 -2\n");
  // Z data in ohm, so that the impedances are compared too, and an information section that a cut
  // can split in the middle.
  texts.emplace_back("a.ts",
                     "[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n"
                     "[Number of Frequencies] 2\n[Network Data]\n1 50 5\n2 60 6\n"
                     "[Begin Information]\nnot read\n[End Information]\n[End]\n");
  // A fixed seed, so a failure comes back with the same cuts in the next run.
  std::mt19937 random(23);
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(text);
    const auto whole = read_touchstone(text, name, 1);
    // The extreme case: a cut at every newline makes each line a run of its own.
    expect_same(read_in_runs(text, name.c_str(), 1, [] { return true; }), whole);
    // About one newline in three becomes a cut. The generator is captured by reference and so
    // carries on from trial to trial; a copy would repeat the same cuts twenty times.
    for (int trial = 0; trial < 20; ++trial)
      expect_same(read_in_runs(text, name.c_str(), 1, [&] { return random() % 3 == 0; }), whole);
  }
}

TEST(Touchstone, AFileIsReadAsItsTextIs) {
  // Larger than the reading's buffer, so that the reader meets its runs.
  std::string text = "! sweep\n# MHz S RI R 50\n";
  // The frequencies rise from 1 to 20000 MHz, as they must. Adding 100000 keeps the fraction at
  // six digits, from 0.100000 to 0.119999, so no two lines have the same reflection and a lost or
  // doubled line shows. The text comes to roughly 409,000 bytes.
  for (int i = 0; i < 20000; ++i) {
    text += std::to_string(1 + i) + " 0." + std::to_string(100000 + i) + " -0.25\n";
    // Twenty times, a comment and a blank line push the line numbers further away from the count
    // of frequencies, so the two cannot be confused unnoticed.
    if (i % 1000 == 0) text += "! a remark\n\n";
  }
  const std::string dir = host_testing::make_temp_dir("touchstone");
  // Three endings: with a newline, without one, and with a fault on the very last line, which
  // comes to light only after everything before it has been read.
  for (const std::string& bytes : {text, text + "20001 0.5 0", text + "20001 0.5 x\n"}) {
    host_testing::write_file(dir + "/a.s1p", bytes);
    std::string kept;
    // Declared afresh for each ending, so kept holds nothing from the file before; the reading
    // puts the bytes of the file into it.
    const auto read = read_touchstone_file(dir + "/a.s1p", 1, -1, &kept);
    // The text is read under the full path as its name, because the name opens the message and the
    // two messages must be equal for the faulty ending.
    expect_same(read, read_touchstone(bytes, dir + "/a.s1p"));
    // Nothing is asked of kept when the reading fails.
    if (read.ok()) {
      EXPECT_EQ(kept, bytes);
    }
  }
}

TEST(Touchstone, AFileThatCannotBeReadIsNamed) {
  const std::string dir = host_testing::make_temp_dir("touchstone");
  const auto missing = read_touchstone_file(dir + "/none.s1p");
  ASSERT_FALSE(missing.ok());
  // The system's own words for the error follow the path, so this expects the Linux wording.
  EXPECT_EQ(missing.error(), dir + "/none.s1p: cannot be read: No such file or directory");
  // On Linux a directory can be opened for reading and only the read itself fails, so an error
  // after a successful opening has to be reported as well. The path has no .sNp ending either, yet
  // the message is about the reading and not about the number of ports.
  const auto directory = read_touchstone_file(dir);
  ASSERT_FALSE(directory.ok());
  EXPECT_EQ(directory.error(), dir + ": cannot be read: Is a directory");
}

}  // namespace
}  // namespace host
