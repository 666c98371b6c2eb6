// The command line of the hosts: one table of options drives the parser,
// the usage text and (checked by a test) the manual page.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/base/result.h"
#include "host/design/design_outputs.h"
#include "host/network/analysis_settings.h"

namespace host {

struct Options {
  bool headless = false;
  std::string keys_path;  // "-" for standard input
  std::string printer_path = "printer.txt";
  std::string screen_log_path;
  std::string snapshot_dir;
  std::string record_path;
  std::string load_path;
  std::string at_list;
  int port = 1;
  std::string save_path;
  int resume = 0;  // the kept session to take up, 1 the last; 0: none
  bool sessions = false;
  bool no_history = false;
  std::string network_path;
  std::string netlist_path;
  std::string plot_path;
  std::string parts = "E12";     // the finder's capacitor series
  double tolerance_pct = 5;      // every part off at once
  std::string suggestions_path;  // "-": standard output
  int scale = 0;                 // 0: the largest that fits the screen
  std::string band;              // "LOW-HIGH" or "F", in MHz
  double power_w = 100;
  double coil_q = 200;
  double cap_q = 1000;
  std::string cable;  // a name of the cable table or "Z0,VF,DB_PER_100M@MHZ"
  bool lossy = false;
  std::string report_path;
  bool help = false;
  bool version = false;
};

// A whole number option and the values it takes.
struct WholeNumber {
  int Options::*field;
  int least;
  int most;
};

// A whole number that may be left out: `absent` when no number follows.
struct OptionalWholeNumber {
  int Options::*field;
  int least;
  int most;
  int absent;
};

// A real number option and the values it takes (both ends included).
struct RealNumber {
  double Options::*field;
  double least;
  double most;
};

// What an option sets: a switch, a text (a path), or a number.
using OptionTarget = std::variant<bool Options::*, std::string Options::*, WholeNumber,
                                  OptionalWholeNumber, RealNumber>;

struct OptionRow {
  std::string_view name;      // "--keys"
  std::string_view alias;     // a short form, or empty
  std::string_view argument;  // what follows it in the usage ("FILE"), empty for a switch
  std::string_view help;      // one line of the usage
  OptionTarget target;
};

inline constexpr OptionRow option_table[] = {
    {"--headless", "", "", "no window and no sound; keys come only from --keys",
     &Options::headless},
    {"--keys", "", "FILE", "keys typed ahead, in key notation ('-' reads standard input)",
     &Options::keys_path},
    {"--printer", "", "PATH", "where printer lines are appended (default printer.txt)",
     &Options::printer_path},
    {"--screen-log", "", "FILE",
     "headless: write the text screen at every wait ('-' writes standard output)",
     &Options::screen_log_path},
    {"--snapshot-dir", "", "DIR", "headless: write a PNG of the screen at every wait",
     &Options::snapshot_dir},
    {"--scale", "", "N", "window: whole-number zoom (default: the largest that fits the screen)",
     WholeNumber{&Options::scale, 1, 16}},
    {"--record", "", "FILE", "write every key typed, for --keys to replay", &Options::record_path},
    {"--load", "", "FILE", "type the measured loads of a Touchstone file (.s1p, ...)",
     &Options::load_path},
    {"--at", "", "MHZ,...", "1 to 15 frequencies from --load or a dropped file", &Options::at_list},
    {"--port", "", "N", "the port read from --load or a dropped file (default 1)",
     WholeNumber{&Options::port, 1, 9999}},
    {"--save", "", "FILE", "keep the design in a Touchstone file (.s1p), with its parts",
     &Options::save_path},
    {"--resume", "", "[N]", "window: the last kept session (or the Nth last) again",
     OptionalWholeNumber{&Options::resume, 1, 10, 1}},
    {"--sessions", "", "", "list the kept sessions, the last first", &Options::sessions},
    {"--no-history", "", "", "window: keep no session (as SMITHCALC_NO_HISTORY=1)",
     &Options::no_history},
    {"--network", "", "FILE", "keep the matching network in a Touchstone two-port (.s2p)",
     &Options::network_path},
    {"--netlist", "", "FILE", "keep the matching network as a SPICE subcircuit (.cir)",
     &Options::netlist_path},
    {"--plot", "", "FILE", "keep a picture of SWR against frequency, before and after (.svg)",
     &Options::plot_path},
    {"--band", "", "LOW-HIGH",
     "the band of interest in MHz (or one frequency F): readout, plot, finder", &Options::band},
    {"--power", "", "W", "the power into the network for the readout (default 100)",
     RealNumber{&Options::power_w, 1e-6, 1e7}},
    {"--coil-q", "", "Q", "the quality of every coil (default 200)",
     RealNumber{&Options::coil_q, 1, 1e6}},
    {"--cap-q", "", "Q", "the quality of every capacitor (default 1000)",
     RealNumber{&Options::cap_q, 1, 1e6}},
    {"--cable", "", "NAME", "lines and stubs on this cable (RG-213 ..., or Z0,VF,DB_PER_100M@MHZ)",
     &Options::cable},
    {"--lossy", "", "", "the design's files follow the lossy parts and cable too", &Options::lossy},
    {"--report", "", "FILE", "keep the readout in a JSON file ('-' standard output)",
     &Options::report_path},
    {"--parts", "", "SERIES", "the finder's capacitors: E6, E12 (default), E24, E48, E96, exact",
     &Options::parts},
    {"--tolerance", "", "PCT", "the finder's worst case with every part off by PCT % (default 5)",
     RealNumber{&Options::tolerance_pct, 0, 90}},
    {"--suggestions", "", "FILE", "keep the finder's proposals as JSON ('-' standard output)",
     &Options::suggestions_path},
    {"--help", "-h", "", "show this help", &Options::help},
    {"--version", "", "", "show the version", &Options::version},
};

// The design's files the options name.
inline DesignPaths design_paths(const Options& options) {
  return {options.save_path, options.network_path, options.netlist_path, options.plot_path,
          options.report_path};
}

// The band, the power and the losses the options give; parse_options has
// checked them.
AnalysisSettings analysis_settings(const Options& options);

// The band of `--band`: "LOW-HIGH" or one frequency, in MHz, low below
// high; none for anything else.
std::optional<Band> parse_band(std::string_view text);

// The options, or the reason the command line is bad.
Result<Options> parse_options(const std::vector<std::string>& args);

// The usage, made from the table.
const std::string& usage_text();

}  // namespace host
