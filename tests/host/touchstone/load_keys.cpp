// The keys `smithcalc --load FILE` types for the user, in key notation, on
// standard output: what a --record of such a run held before it wrote
// {Load} for them, for the comparisons with scikit-rf.
//   load_keys FILE [--port N] [--at MHZ,...]
#include <cstdio>
#include <string>
#include <string_view>

#include "host/keys/key_notation.h"
#include "host/measurement/measurement.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  host::MeasurementChoice choice;
  for (int k = 2; k + 1 < argc; k += 2) {
    const std::string_view option = argv[k];
    if (option == "--port") {
      choice.port = std::stoi(argv[k + 1]);
    } else if (option == "--at") {
      const auto at = host::parse_frequency_list(argv[k + 1]);
      if (!at) return 2;
      choice.at_mhz = *at;
    } else {
      return 2;
    }
  }
  const auto measured = host::read_measurement(argv[1], choice);
  if (!measured) {
    std::fprintf(stderr, "smithcalc: %s\n", measured.error().c_str());
    return 2;
  }
  std::string keys;
  for (const platform::Key key : measured->keys) keys += host::key_to_notation(key);
  std::fputs(keys.c_str(), stdout);
  return 0;
}
