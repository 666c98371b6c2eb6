/*
 * Checks the command line at two levels: parse_options called directly, giving either options or a
 * reason, and the built program run as a child, judged by its status and output. The list of bad
 * command lines serves both, so a line added there must be refused by the parser and also told
 * properly by the program. Further tests follow the options into the analysis settings and pin the
 * wording of some reasons. The last one reads the manual page and compares its options with the
 * table in the code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "host/command_line/options.h"

namespace host {
namespace {

using host_testing::ChildOptions;
using host_testing::run_child;

TEST(Options, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    Options expected;
  };
  Options defaults;
  // Copies the defaults and changes the copy, so a case states just the fields its arguments
  // should alter, and the comparison below also catches an option that disturbs another field.
  auto with = [&](auto change) {
    Options o = defaults;
    change(o);
    return o;
  };
  const Case cases[] = {
      {{}, defaults},
      {{"--headless"}, with([](Options& o) { o.headless = true; })},
      {{"--keys", "k.txt"}, with([](Options& o) { o.keys_path = "k.txt"; })},
      {{"--keys", "-"}, with([](Options& o) { o.keys_path = "-"; })},
      {{"--printer", "/dev/usb/lp0"}, with([](Options& o) { o.printer_path = "/dev/usb/lp0"; })},
      {{"--screen-log", "log"}, with([](Options& o) { o.screen_log_path = "log"; })},
      {{"--snapshot-dir", "shots"}, with([](Options& o) { o.snapshot_dir = "shots"; })},
      {{"--record", "rec"}, with([](Options& o) { o.record_path = "rec"; })},
      {{"--scale", "1"}, with([](Options& o) { o.scale = 1; })},
      {{"--scale", "3"}, with([](Options& o) { o.scale = 3; })},
      {{"--help"}, with([](Options& o) { o.help = true; })},
      {{"--version"}, with([](Options& o) { o.version = true; })},
      // --resume takes its number only where one follows.
      {{"--resume"}, with([](Options& o) { o.resume = 1; })},
      {{"--resume", "10"}, with([](Options& o) { o.resume = 10; })},
      {{"--resume", "--headless"}, with([](Options& o) {
         o.resume = 1;
         o.headless = true;
       })},
      {{"--sessions"}, with([](Options& o) { o.sessions = true; })},
      {{"--no-history", "--resume", "2"}, with([](Options& o) {
         o.no_history = true;
         o.resume = 2;
       })},
      {{"--headless", "--keys", "a", "--screen-log", "b", "--snapshot-dir", "c", "--printer", "d",
        "--record", "e"},
       with([](Options& o) {
         o.headless = true;
         o.keys_path = "a";
         o.screen_log_path = "b";
         o.snapshot_dir = "c";
         o.printer_path = "d";
         o.record_path = "e";
       })},
  };
  // The cases are built from the defaults and would follow a change in them unnoticed, so these
  // two values are pinned on their own.
  EXPECT_EQ(defaults.printer_path, "printer.txt");
  EXPECT_EQ(defaults.scale, 0);  // the window picks the largest that fits
  for (const Case& c : cases) {
    const auto options = parse_options(c.args);
    ASSERT_TRUE(options) << options.error();
    // Fields are compared one by one, so a new option is not checked here until it gets its own
    // line. The band, power, losses and report path are tested with the analysis settings instead.
    EXPECT_EQ(options->headless, c.expected.headless);
    EXPECT_EQ(options->keys_path, c.expected.keys_path);
    EXPECT_EQ(options->printer_path, c.expected.printer_path);
    EXPECT_EQ(options->screen_log_path, c.expected.screen_log_path);
    EXPECT_EQ(options->snapshot_dir, c.expected.snapshot_dir);
    EXPECT_EQ(options->record_path, c.expected.record_path);
    EXPECT_EQ(options->scale, c.expected.scale);
    EXPECT_EQ(options->help, c.expected.help);
    EXPECT_EQ(options->version, c.expected.version);
    EXPECT_EQ(options->resume, c.expected.resume);
    EXPECT_EQ(options->sessions, c.expected.sessions);
    EXPECT_EQ(options->no_history, c.expected.no_history);
  }
}

// Used twice, by the parser's test and by the one that runs the program. Each entry needs at least
// one argument, as both tests name the failing case by its first. The entries cover unknown names,
// missing or empty values, numbers out of range or with something left over, and options given
// twice.
const std::vector<std::vector<std::string>> bad_command_lines = {
    {"--frobnicate"},
    {"-x"},
    {"headless"},
    {"--keys"},
    {"--printer"},
    {"--screen-log"},
    {"--snapshot-dir"},
    {"--record"},
    {"--scale"},
    {"--scale", "0"},
    {"--scale", "-1"},
    {"--scale", "2x"},
    {"--scale", ""},
    {"--scale", "1.5"},
    {"--scale", "99999999999"},
    {"--keys", ""},
    // Given twice, even with the same value or under its short form.
    {"--headless", "--headless"},
    {"--keys", "a.keys", "--keys", "b.keys"},
    {"--printer", "p.txt", "--printer", "p.txt"},
    {"--scale", "2", "--scale", "3"},
    {"-h", "--help"},
    {"--resume", "0"},
    {"--resume", "11"},
    {"--resume", "1", "2"},
    {"--band", "3.8-3.5"},
    {"--band", "3.5-3.5"},
    {"--band", "0"},
    {"--band", "-3.5"},
    {"--band", "3.5-"},
    {"--band", "3.5 3.8"},
    {"--power", "0"},
    {"--power", "1e8"},
    {"--power", "nan"},
    {"--power", "100W"},
    {"--coil-q", "0.5"},
    {"--cap-q", "inf"},
    {"--cable", "RG-9999"},
    {"--cable", "50,0.66"},
    {"--lossy", "--lossy"},
    {"--report"},
};

TEST(Options, BadCommandLinesAreRefused) {
  for (const auto& args : bad_command_lines) {
    const auto options = parse_options(args);
    // This must stop the test when it fails: error() below has a meaning only when there are no
    // options.
    ASSERT_FALSE(options) << args[0];
    EXPECT_FALSE(options.error().empty()) << args[0];
  }
}

TEST(Options, AnOptionGivenTwiceIsNamed) {
  // The messages are compared whole, so a change of wording has to be made here too. An option
  // repeated through its short form is told under its long name, as -h with --help shows. In the
  // escape cases the argument holds the single byte 0x1b, while the message holds the four
  // characters \x1b.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--keys", "a.keys", "--headless", "--keys", "b.keys"}, "option --keys given twice"},
      {{"-h", "--help"}, "option --help given twice"},
      // Any bad number of --resume is told with its range.
      {{"--resume", "x"}, "--resume takes a whole number from 1 to 10, not 'x'"},
      {{"--resume", "-1"}, "--resume takes a whole number from 1 to 10, not '-1'"},
      {{"--resume", "11"}, "--resume takes a whole number from 1 to 10, not '11'"},
      // What came from outside reaches a terminal with its escapes shown.
      {{"--resume", "\x1b]0;owned\x07"},
       "--resume takes a whole number from 1 to 10, not '\\x1b]0;owned\\x07'"},
      {{"-\x1b[2J"}, "unknown option '-\\x1b[2J'"},
  };
  for (const auto& [args, message] : cases) {
    const auto options = parse_options(args);
    ASSERT_FALSE(options) << message;
    EXPECT_EQ(options.error(), message);
  }
}

TEST(Options, AnalysisSettings) {
  const auto defaults = parse_options({});
  ASSERT_TRUE(defaults);
  const AnalysisSettings plain = analysis_settings(*defaults);
  EXPECT_FALSE(plain.band);
  EXPECT_EQ(plain.power_w, 100);
  EXPECT_EQ(plain.losses.coil_q, 200);
  EXPECT_EQ(plain.losses.cap_q, 1000);
  EXPECT_FALSE(plain.losses.cable);
  EXPECT_FALSE(plain.lossy);

  // The values differ from the defaults checked above, so a setting that was not passed on would
  // show. The cable is written rg213 and must still be found as RG-213, and the lone - must be
  // taken as the report's path, not as an unknown option.
  const auto given =
      parse_options({"--band", "3.5-3.8", "--power", "1500", "--coil-q", "350.5", "--cap-q", "2e3",
                     "--cable", "rg213", "--lossy", "--report", "-"});
  ASSERT_TRUE(given) << given.error();
  const AnalysisSettings s = analysis_settings(*given);
  ASSERT_TRUE(s.band);
  EXPECT_EQ(s.band->low_mhz, 3.5);
  // 3.8 has no exact binary form, so this equality holds only if the text is rounded to the same
  // number as the literal here.
  EXPECT_EQ(s.band->high_mhz, 3.8);
  EXPECT_EQ(s.power_w, 1500);
  EXPECT_EQ(s.losses.coil_q, 350.5);
  EXPECT_EQ(s.losses.cap_q, 2000);
  ASSERT_TRUE(s.losses.cable);
  EXPECT_EQ(s.losses.cable->name, "RG-213");
  EXPECT_TRUE(s.lossy);
  EXPECT_EQ(given->report_path, "-");

  // A single frequency is a band whose two ends are equal, though the same thing written as a
  // range, 3.5-3.5, is among the bad command lines.
  const auto one = parse_band("14.2");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->low_mhz, 14.2);
  EXPECT_EQ(one->high_mhz, 14.2);

  // The reasons name the option and what it takes.
  const auto power = parse_options({"--power", "0"});
  ASSERT_FALSE(power);
  EXPECT_EQ(power.error(), "--power takes a number from 1e-06 to 1e+07, not '0'");
  const auto cable = parse_options({"--cable", "RG-9999"});
  ASSERT_FALSE(cable);
  // An unknown cable is answered with names that are known; two neighbours in that list are enough
  // to show it.
  EXPECT_TRUE(cable.error().find("RG-58, RG-8X") != std::string::npos) << cable.error();
}

// What a user sees: one line of reason, the usage, status 2, and nothing
// else: no window (no display is needed to be told), no files.
TEST(Options, BadCommandLineThroughTheBinary) {
  std::vector<std::vector<std::string>> cases = bad_command_lines;
  // From here on the options are spelled correctly, and it is the file or folder they name that
  // cannot be used.
  cases.push_back({"--headless", "--keys", "/nonexistent/keys.txt"});
  cases.push_back({"--headless", "--snapshot-dir", "/nonexistent/shots"});
  cases.push_back({"--headless", "--keys", "."});
  cases.push_back({"--headless", "--record", "/nonexistent/rec"});
  // Without --headless this run would open a window, so the bad path must be told before a display
  // is looked for.
  cases.push_back({"--record", "."});
  cases.push_back({"--headless", "--screen-log", "/nonexistent/log"});
  const std::string dir = host_testing::make_temp_dir("options");
  // The file can be read but holds a key name that does not exist. The case names it without a
  // folder, which works because the child runs in dir.
  host_testing::write_file(dir + "/bad.keys", "A{NoSuchKey}L");
  cases.push_back({"--headless", "--keys", "bad.keys"});
  // Taken by value, since the program's path is put in front; after that args[1] is the first
  // option, used below to name the case.
  for (auto args : cases) {
    args.insert(args.begin(), SMITHCALC_BINARY);
    ChildOptions options;
    options.working_dir = dir;
    // With no display to be found, a run that tried to open its window first would fail with
    // another message than the one expected.
    options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
    const auto result = run_child(args, options);
    SCOPED_TRACE(args[1]);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    ASSERT_TRUE(result.err.starts_with("smithcalc: ")) << result.err;
    // What follows the first line break must be exactly the usage, so a reason of two lines fails.
    // With no line break at all, npos + 1 wraps to 0 and the whole text is compared, which fails
    // as well.
    const std::string rest = result.err.substr(result.err.find('\n') + 1);
    EXPECT_EQ(rest, usage_text());
    EXPECT_EQ(result.err.find("Illegal function call"), std::string::npos);
  }
  // Nothing was printed nor recorded.
  EXPECT_FALSE(host_testing::file_exists(dir + "/printer.txt"));
}

TEST(Options, HelpAndVersion) {
  const auto help = run_child({SMITHCALC_BINARY, "--help"});
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to standard output with status 0; the same text goes to standard
  // error after a bad command line.
  EXPECT_EQ(help.out, usage_text());
  EXPECT_EQ(help.err, "");
  const auto version = run_child({SMITHCALC_BINARY, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("smithcalc ")) << version.out;
  EXPECT_EQ(version.err, "");
}

// The manual page's list of options and the table are the same options with
// the same arguments and short forms.
TEST(Options, ManualPageListsTheTable) {
  std::ifstream page(SMITHCALC_SOURCE_DIR "/docs/smithcalc.1");
  ASSERT_TRUE(page);
  struct Entry {
    std::string argument;
    std::string alias;
  };
  std::map<std::string, Entry> listed;
  bool in_options = false;
  bool after_tp = false;
  for (std::string line; std::getline(page, line);) {
    // Each section heading decides anew, so the next .SH after OPTIONS ends the reading.
    if (line.starts_with(".SH")) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    if (line == ".TP") {
      after_tp = true;
      continue;
    }
    // Only the line right after .TP names an option; the description lines below it are passed
    // over.
    if (!after_tp) continue;
    after_tp = false;
    // .B \-\-name, .BI \-\-name " ARG" or .BR \-\-name ", " \-x
    std::string plain;
    // Turns the page's markup into plain words: the backslash of \- is skipped and its hyphen
    // kept, and quotes are dropped. So .BR \-\-name ", " \-x becomes the words .BR, --name, a
    // comma and -x.
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 2, "\\-") == 0) ++i;
      if (line[i] != '"') plain += line[i];
    }
    std::istringstream words(plain);
    std::string macro, name, next, last;
    words >> macro >> name >> next >> last;
    Entry entry;
    // The macro tells what the words mean: after .BI the third is the argument, after .BR the
    // fourth is the short form, and .B leaves both empty.
    if (macro == ".BI") entry.argument = next;
    if (macro == ".BR") entry.alias = last;
    listed[name] = entry;
  }
  std::map<std::string, Entry> table;
  for (const OptionRow& row : option_table)
    table[std::string(row.name)] = {std::string(row.argument), std::string(row.alias)};
  // Equal sizes, together with each name of the table being found in the page, mean that neither
  // side has an option the other lacks.
  EXPECT_EQ(listed.size(), table.size());
  for (const auto& [name, entry] : table) {
    SCOPED_TRACE(name);
    // Must stop here if the name is absent, because listed[name] below would quietly add an empty
    // entry.
    ASSERT_TRUE(listed.contains(name));
    EXPECT_EQ(listed[name].argument, entry.argument);
    EXPECT_EQ(listed[name].alias, entry.alias);
  }
}

}  // namespace
}  // namespace host
