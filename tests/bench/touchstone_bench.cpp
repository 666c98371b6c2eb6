// Reading a measurement: a Touchstone file of 100 000 frequencies parsed,
// 15 of them interpolated and turned into the keys of the load entry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "host/files/measured_loads.h"

namespace {

// A one-port sweep as an analyser writes it: a dipole-like reflection
// that turns once around the chart from 1 to 30 MHz, nine digits a number.
std::string sweep_text(int frequencies, int ports) {
  std::string text = "! generated sweep\n# MHz S RI R 50\n";
  char line[96];
  for (int i = 0; i < frequencies; ++i) {
    const double mhz = 1 + 29.0 * i / (frequencies - 1);
    const double turn = 2 * 3.141592653589793 * i / frequencies;
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g", mhz, 0.7 * std::cos(turn),
                  0.7 * std::sin(turn));
    text += line;
    for (int k = 1; k < ports * ports; ++k) text += " 0.1 0.2";
    text += "\n";
  }
  return text;
}

void touchstone_100000(benchmark::State& state, int ports, const char* name) {
  const std::string text = sweep_text(100000, ports);
  for (auto _ : state) {
    auto keys = host::measurement_keys_from_text(text, name, {});
    if (!keys) state.SkipWithError(keys.error().c_str());
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void touchstone_100000_one_port(benchmark::State& state) {
  touchstone_100000(state, 1, "sweep.s1p");
}
void touchstone_100000_two_port(benchmark::State& state) {
  touchstone_100000(state, 2, "sweep.s2p");
}
BENCHMARK(touchstone_100000_one_port)->Unit(benchmark::kMillisecond);
BENCHMARK(touchstone_100000_two_port)->Unit(benchmark::kMillisecond);

}  // namespace
