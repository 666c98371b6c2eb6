// The command line of the hosts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  bool headless = false;
  std::string keys_path;  // "-" for standard input
  std::string printer_path = "printer.txt";
  std::string screen_log_path;
  std::string snapshot_dir;
  std::string record_path;
  int scale = 2;
  bool help = false;
  bool version = false;
};

// nullopt with the reason in `error` for a bad command line.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

extern const char* const usage_text;

}  // namespace host
