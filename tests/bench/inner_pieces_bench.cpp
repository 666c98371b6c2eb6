// One pass of each section over the fifteen points of the demonstration
// set, the result table, the chart, the number forms, reading a typed line,
// and the whole design session in-process (no exec, no dynamic linking).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_frame.h"
#include "host/headless/headless_host.h"
#include "host/keys/key_notation.h"
#include "host/run/program_run.h"
#include "loads/result_table.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "services/number_format.h"
#include "services/value_input.h"
#include "state/program_state.h"
#include "support/fake_host.h"
#include "support/section_table.h"

namespace {

// Keys only from the type-ahead buffer; the printer goes nowhere.
testing_support::FakeHost quiet() {
  testing_support::FakeHost host;
  host.on_print = [](std::string_view) {};
  return host;
}

testing_support::FakeHost quiet_host = quiet();

std::vector<platform::Key> keys_of(std::string_view notation) {
  auto keys = host::parse_key_notation(notation);
  return keys ? std::move(*keys) : std::vector<platform::Key>{};
}

void type(const std::vector<platform::Key>& keys) {
  for (const platform::Key key : keys) platform::push_key(key);
}

// The program's state after loading the demonstration set and ending.
const smith::ProgramState& demo_state() {
  static const smith::ProgramState demo = [] {
    testing_support::FakeHost h = quiet();
    const std::vector<platform::Key> keys = keys_of("C\nAL");
    host::run_program(h, [&] { type(keys); });
    return smith::state;
  }();
  return demo;
}

void prepare() {
  smith::state = demo_state();
  platform::reset();
  platform::set_host(&quiet_host);
}

// The section with its answers typed ahead: the questions, the reading of
// the answers and the loop over the points.
void section_pass(benchmark::State& run, void (*section)(), std::string_view answers) {
  prepare();
  const std::vector<platform::Key> keys = keys_of(answers);
  for (auto _ : run) {
    type(keys);
    section();
    benchmark::DoNotOptimize(smith::state.new_r[15]);
  }
  platform::set_host(nullptr);
}

// One benchmark a section, section_<name>, in the order of the menu.
[[maybe_unused]] const bool sections_registered = [] {
  for (const testing_support::SectionEntry& section : testing_support::section_table)
    benchmark::RegisterBenchmark((std::string("section_") + section.name).c_str(),
                                 [&section](benchmark::State& run) {
                                   section_pass(run, section.operation, section.answers);
                                 });
  return true;
}();

void show_result_table_15_points(benchmark::State& run) {
  prepare();
  for (auto _ : run) {
    smith::show_result_table();
    benchmark::DoNotOptimize(platform::screen.chars[5][0]);
  }
  platform::set_host(nullptr);
}
BENCHMARK(show_result_table_15_points);

void show_result_table_printer_on(benchmark::State& run) {
  prepare();
  smith::state.printer_on = 1;
  for (auto _ : run) {
    smith::show_result_table();
    benchmark::DoNotOptimize(platform::screen.chars[5][0]);
  }
  platform::set_host(nullptr);
}
BENCHMARK(show_result_table_printer_on);

// The whole framebuffer and the character cells, as every new screen does.
void clear_screen(benchmark::State& run) {
  for (auto _ : run) {
    platform::clear_screen();
    benchmark::DoNotOptimize(platform::screen.pixels[479][639]);
  }
}
BENCHMARK(clear_screen);

// The whole chart with the points and the VSWR circle, up to its wait.
void draw_chart_15_points(benchmark::State& run) {
  prepare();
  const std::vector<platform::Key> key = keys_of("x");
  for (auto _ : run) {
    type(key);
    smith::draw_chart();
    benchmark::DoNotOptimize(platform::screen.pixels[240][320]);
  }
  platform::set_host(nullptr);
}
BENCHMARK(draw_chart_15_points);

const float sample_values[] = {0.f,      3.f,        -1.5f,      0.5f,        2.f / 3,
                               3.14159f, 1234567.5f, 12345678.f, 0.00012345f, -12.34f,
                               9.96f,    123456.7f,  1e-30f,     -3.4e38f,    50.f};

void free_format_single(benchmark::State& run) {
  for (auto _ : run)
    for (const float x : sample_values) benchmark::DoNotOptimize(smith::free_format(x));
  run.SetItemsProcessed(run.iterations() * std::size(sample_values));
}
BENCHMARK(free_format_single);

void format_fixed_7_1(benchmark::State& run) {
  smith::state.width_reg = 7;
  smith::state.option_reg = 1;
  for (auto _ : run)
    for (const float x : sample_values) {
      smith::state.num_reg = x;
      smith::format_fixed();
      benchmark::DoNotOptimize(smith::state.text_reg);
    }
  run.SetItemsProcessed(run.iterations() * std::size(sample_values));
}
BENCHMARK(format_fixed_7_1);

// A typed line read and checked by input_number: echo, scan, conversion.
void input_number_line(benchmark::State& run) {
  prepare();
  const std::vector<platform::Key> keys = keys_of("-2.5 E-3\n");
  float field = 0;
  for (auto _ : run) {
    platform::clear_screen();
    type(keys);
    smith::input_number(field);
    benchmark::DoNotOptimize(field);
  }
  platform::set_host(nullptr);
}
BENCHMARK(input_number_line);

void text_to_number_text(benchmark::State& run) {
  const std::string text = " 1 000.25D-2xyz";
  for (auto _ : run) benchmark::DoNotOptimize(smith::text_to_number(text));
}
BENCHMARK(text_to_number_text);

// The design session of the memory check through the headless host, in
// the process: what the program does, without exec and dynamic linking.
void design_session_in_process(benchmark::State& run) {
  std::ifstream file(SMITHCALC_SESSION_KEYS, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::vector<platform::Key> keys = keys_of(text.str());
  for (auto _ : run) {
    host::HeadlessConfig config;
    config.keys.assign(keys.begin(), keys.end());
    host::HeadlessHost headless(std::move(config));
    benchmark::DoNotOptimize(headless.run());
  }
}
BENCHMARK(design_session_in_process)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
