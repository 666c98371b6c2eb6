#include "host/command_line/options.h"

#include <charconv>

namespace host {

const char* const usage_text =
    "usage: smithcalc [options]\n"
    "  --headless          no window and no sound; keys come only from --keys\n"
    "  --keys FILE         keys typed ahead, in key notation ('-' reads standard input)\n"
    "  --printer PATH      where printer lines are appended (default printer.txt)\n"
    "  --screen-log FILE   headless: write the text screen at every wait\n"
    "  --snapshot-dir DIR  headless: write a PNG of the screen at every wait\n"
    "  --scale N           window: initial whole-number zoom (default 2)\n"
    "  --record FILE       write every key typed, for --keys to replay\n"
    "  --help              show this help\n"
    "  --version           show the version\n";

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--keys") {
      if (!value(options.keys_path)) return std::nullopt;
    } else if (arg == "--printer") {
      if (!value(options.printer_path)) return std::nullopt;
    } else if (arg == "--screen-log") {
      if (!value(options.screen_log_path)) return std::nullopt;
    } else if (arg == "--snapshot-dir") {
      if (!value(options.snapshot_dir)) return std::nullopt;
    } else if (arg == "--record") {
      if (!value(options.record_path)) return std::nullopt;
    } else if (arg == "--scale") {
      std::string text;
      if (!value(text)) return std::nullopt;
      int scale = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
      if (ec != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > 16) {
        error = "--scale takes a whole number from 1 to 16, not '" + text + "'";
        return std::nullopt;
      }
      options.scale = scale;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace host
