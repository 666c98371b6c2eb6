// Reading a measurement: a Touchstone file of 100 000 frequencies parsed,
// 15 of them interpolated and turned into the keys of the load entry.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "from_chars_sum.h"
#include "host/measurement/measured_loads.h"
#include "host/measurement/measurement.h"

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
    auto keys = host::measurement_from_text(text, name, {});
    if (!keys) state.SkipWithError(keys.error().c_str());
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The base: every number of the same text read by from_chars, nothing kept
// but their sum (as tests/bench/touchstone_loop.cpp does over a mapped file).
void touchstone_100000_from_chars_loop(benchmark::State& state) {
  const std::string text = sweep_text(100000, 1);
  for (auto _ : state) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto total = bench::from_chars_sum(p, end);
    if (!total) state.SkipWithError("not a number");
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// The same over a file, as --load reads it (a run of lines at a time),
// against the file mapped and every number read by from_chars.
std::string sweep_file() {
  static const std::string path = [] {
    const std::string name = "/tmp/smithcalc-bench-sweep-" + std::to_string(getpid()) + ".s1p";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    const std::string text = sweep_text(100000, 1);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return name;
  }();
  return path;
}

void touchstone_100000_file_mapped_loop(benchmark::State& state) {
  const std::string path = sweep_file();
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat info {};
    fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const char* p = static_cast<const char*>(map);
    const char* const end = p + size;
    const auto total = bench::from_chars_sum(p, end);
    if (!total) state.SkipWithError("not a number");
    benchmark::DoNotOptimize(total);
    munmap(map, size);
    close(fd);
  }
}

void touchstone_100000_file_load(benchmark::State& state) {
  const std::string path = sweep_file();
  for (auto _ : state) {
    auto keys = host::read_measurement(path, {});
    if (!keys) state.SkipWithError(keys.error().c_str());
    benchmark::DoNotOptimize(keys);
  }
}

void touchstone_100000_one_port(benchmark::State& state) {
  touchstone_100000(state, 1, "sweep.s1p");
}
void touchstone_100000_two_port(benchmark::State& state) {
  touchstone_100000(state, 2, "sweep.s2p");
}
BENCHMARK(touchstone_100000_from_chars_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(touchstone_100000_one_port)->Unit(benchmark::kMillisecond);
BENCHMARK(touchstone_100000_file_mapped_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(touchstone_100000_file_load)->Unit(benchmark::kMillisecond);
BENCHMARK(touchstone_100000_two_port)->Unit(benchmark::kMillisecond);

}  // namespace
