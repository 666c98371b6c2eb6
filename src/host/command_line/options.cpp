/*
 * Turns the argument list into an Options and writes the usage, both from option_table.
 * parse_options finds the row of each argument, takes the value that row calls for, and hands both
 * to set_option, which writes the one field the row points to. The band and the cable stay as text
 * in Options: parse_options only proves that they parse, and analysis_settings parses them again
 * later, so it must be given options that came through parse_options.
 */
#include "host/command_line/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/text/decimal_number.h"
#include "host/text/shortest_text.h"
#include "host/text/visible_text.h"

namespace host {
namespace {

// Width of the usage's left column, its two leading spaces included.
constexpr std::size_t help_column = 22;

// The pointer leads into option_table, so one option has one address whichever name was typed:
// parse_options relies on this to refuse "-h --help" as given twice. Without the test for an empty
// alias, an empty argument would match the first row that has none.
const OptionRow* find_option(std::string_view arg) {
  for (const OptionRow& row : option_table)
    if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
  return nullptr;
}

// Sets what `row` names from `value` (unused by a switch).
Result<void> set_option(const OptionRow& row, const std::string& value, Options& options) {
  // One overload for each alternative of OptionTarget; std::visit does not compile if one is
  // missing.
  struct Setter {
    const OptionRow& row;
    const std::string& value;
    Options& options;
    Result<void> operator()(bool Options::*field) const {
      options.*field = true;
      return {};
    }
    Result<void> operator()(std::string Options::*field) const {
      options.*field = value;
      return {};
    }
    Result<void> operator()(const WholeNumber& number) const {
      return set_number(number.field, number.least, number.most);
    }
    Result<void> operator()(const OptionalWholeNumber& number) const {
      // A bare "--resume" comes here with an empty value and stores 1, the last session, while 0
      // in the field still means the option was not given.
      if (value.empty()) {
        options.*number.field = number.absent;
        return {};
      }
      return set_number(number.field, number.least, number.most);
    }
    Result<void> operator()(const RealNumber& number) const {
      const auto n = read_decimal(value);
      if (!n || *n < number.least || *n > number.most)
        return Failure{std::string(row.name) + " takes a number from " +
                       shortest_text(number.least) + " to " + shortest_text(number.most) +
                       ", not '" + value + "'"};
      options.*number.field = *n;
      return {};
    }
    Result<void> set_number(int Options::*field, int least, int most) const {
      int n = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // from_chars stops at the first character that is no digit, so the end is compared too:
      // "12x" is refused, as are "+5", a leading space and a number too large for int.
      if (ec != std::errc{} || end != value.data() + value.size() || n < least || n > most)
        return Error::usage(std::string(row.name) + " takes a whole number from " +
                            std::to_string(least) + " to " + std::to_string(most) + ", not '" +
                            visible_text(value) + "'");
      options.*field = n;
      return {};
    }
  };
  return std::visit(Setter{row, value, options}, row.target);
}

}  // namespace

namespace {
std::string cable_names() {
  std::string names;
  for (const Cable& cable : cable_table()) names += (names.empty() ? "" : ", ") + cable.name;
  return names;
}
}  // namespace

std::optional<Band> parse_band(std::string_view text) {
  // The first '-' after a digit parts the two: "3.5-3.8".
  const std::size_t dash = text.find('-', 1);
  // The search for '-' starts at 1, so a leading minus stays with the number and fails the test
  // below. With no dash, substr takes the whole text: "14.2" gives a band from 14.2 to 14.2.
  const auto low = read_decimal(text.substr(0, dash));
  if (!low || !(*low > 0)) return std::nullopt;
  if (dash == std::string_view::npos) return Band{*low, *low};
  const auto high = read_decimal(text.substr(dash + 1));
  // Equal ends are refused as well as reversed ones: "7-7" is no band, a single frequency is
  // written "7".
  if (!high || !(*high > *low)) return std::nullopt;
  return Band{*low, *high};
}

// An empty band or cable leaves the default of AnalysisSettings in place. A text that does not
// parse is not reported here.
AnalysisSettings analysis_settings(const Options& options) {
  AnalysisSettings settings;
  if (!options.band.empty()) settings.band = parse_band(options.band);
  settings.power_w = options.power_w;
  settings.losses.coil_q = options.coil_q;
  settings.losses.cap_q = options.cap_q;
  if (!options.cable.empty()) settings.losses.cable = cable_named(options.cable);
  settings.lossy = options.lossy;
  return settings;
}

Result<Options> parse_options(const std::vector<std::string>& args) {
  Options options;
  std::vector<const OptionRow*> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionRow* row = find_option(arg);
    if (!row) return Error::usage("unknown option '" + visible_text(arg) + "'");
    // The last of two would win unseen: "--keys a.keys --keys b.keys"
    // runs b alone.
    if (std::find(given.begin(), given.end(), row) != given.end())
      return Error::usage("option " + std::string(row->name) + " given twice");
    given.push_back(row);
    std::string value;
    // Tested before the general case, because this row has an argument text too, "[N]", and would
    // otherwise demand a value. "--resume 3" takes the 3, "--resume --lossy" and "--resume -h"
    // take nothing, and "--resume x" takes the x, to be refused with the range.
    if (std::holds_alternative<OptionalWholeNumber>(row->target)) {
      // What follows is its number unless it is another option: a bad
      // number is told with the range, not as an unknown option.
      if (i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with("--") &&
          !find_option(args[i + 1]))
        value = args[++i];
    } else if (!row->argument.empty()) {
      // A required value is taken as it stands, even one that looks like an option: "--keys
      // --lossy" names a file "--lossy".
      if (i + 1 >= args.size() || args[i + 1].empty())
        return Error::usage("option " + arg + " needs a value");
      value = args[++i];
    }
    TRY(set_option(*row, value, options));
  }
  if (!options.band.empty() && !parse_band(options.band))
    return Failure{"--band takes LOW-HIGH or one frequency in MHz (3.5-3.8, 14.2), not '" +
                   options.band + "'"};
  if (!options.cable.empty() && !cable_named(options.cable))
    return Failure{"--cable takes a cable of the table or Z0,VF,DB_PER_100M@MHZ, not '" +
                   options.cable + "'; the table: " + cable_names()};
  return options;
}

const std::string& usage_text() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::string text = [] {
    std::string out = "usage: smithcalc [options]\n";
    for (const OptionRow& row : option_table) {
      std::string left = "  ";
      if (!row.alias.empty()) left += std::string(row.alias) + ", ";
      left += row.name;
      if (!row.argument.empty()) left += " " + std::string(row.argument);
      // At least one space always parts the two columns: "  --keys FILE" has 13 characters and is
      // padded to 22, while a left part of 22 or more would push its help text to the right.
      left.resize(std::max(left.size() + 1, help_column), ' ');
      out += left + std::string(row.help) + "\n";
    }
    out +=
        "keys: Ctrl+Z undoes the last step, Ctrl+Y redoes it (window and browser page)\n"
        "kept sessions: the window keeps its last ten, for --resume, in\n"
        "  $XDG_STATE_HOME/smithcalc (default ~/.local/state/smithcalc)\n"
        "key notation: characters type themselves, a newline is Return, {Name} a named\n"
        "  key ({Enter}, {Esc}, {F1}, {Ctrl-C}, {Alt-X}, {Scan-N}, {Char-N}, {{} for {),\n"
        "  {Undo} and {Redo} undo and redo, {Save} writes the design's five files as\n"
        "  smithcalc-design-NNNN.s1p, .s2p, .cir, .svg and .json, {Match N} types the\n"
        "  match finder's proposal N at the main menu, {Load} the loads of --load (as\n"
        "  --record writes them); see smithcalc(1)\n"
        "window: F2 opens the match finder, F3 shows or hides the readout beside the screen\n";
    return out;
  }();
  return text;
}

}  // namespace host
