// Undo at the end of a session of N keys: from the undo to the program
// standing at the wait before the last step, ready to be shown (the
// restore of the last copy of the program at a main-menu wait before it,
// or a fresh start, and the replay of the kept keys after it). Two sessions, repeated to N
// keys: the design session of the memory check without its end by L
// (every key a menu, a section or a table: the most drawing per key), and
// fifteen loads typed by hand and accepted (mostly digits: the least).
// Redo, which brings the program back to the end for the next undo, is
// not timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/run/undo_session.h"
#include "platform/host.h"

namespace {

// The key script at `path` without its End (L), which would end the run.
std::string script_without_end(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  if (!script.empty() && script.back() == 'L') script.pop_back();
  return script;
}

std::string design_session() { return script_without_end(SMITHCALC_SESSION_KEYS); }

std::string typed_loads() {
  std::string script = "C15\n";
  for (int i = 1; i <= 15; ++i)
    script += std::to_string(i * 2) + ".5\n" + std::to_string(20 + i * 7) + "\n-" +
              std::to_string(100 - i * 6) + ".25\n";
  return script + "A";
}

std::vector<host::Input> session_keys(const std::string& script, std::size_t count) {
  const auto parsed = host::parse_inputs(script);
  const std::vector<host::Input> one = parsed ? *parsed : std::vector<host::Input>{};
  std::vector<host::Input> keys;
  while (!one.empty() && keys.size() < count)
    for (const host::Input& key : one)
      if (keys.size() < count) keys.push_back(key);
  return keys;
}

// Undo at the end, redo back to the end, as often as the benchmark asks.
class UndoFront final : public host::SessionFront {
 public:
  explicit UndoFront(benchmark::State& state) : state_(state) {}
  host::UndoSession session{*this};

  void show_wait(platform::WaitKind, platform::WaitPlace) override {}
  void await_input(platform::WaitKind) override {
    if (!at_end_) {
      state_.PauseTiming();
      at_end_ = true;
      session.type(host::Input(host::Step::redo));
      return;
    }
    if (started_) state_.ResumeTiming();
    started_ = true;
    if (!state_.KeepRunning()) platform::end_run(platform::exit_ok);
    at_end_ = false;
    session.type(host::Input(host::Step::undo));
  }
  void print(std::string_view) override {}
  void ring() override {}

 private:
  benchmark::State& state_;
  bool at_end_ = true;
  bool started_ = false;
};

void undo_at_end(benchmark::State& state, const std::string& script) {
  UndoFront front(state);
  for (const host::Input& key : session_keys(script, static_cast<std::size_t>(state.range(0))))
    front.session.type(key);
  front.session.run();
}

void undo_at_end_of_design_sessions(benchmark::State& state) {
  undo_at_end(state, design_session());
}
void undo_at_end_of_typed_loads(benchmark::State& state) { undo_at_end(state, typed_loads()); }

// Sessions of 250 to 4000 keys, to show how undo grows with the length.
void session_lengths(benchmark::internal::Benchmark* bench) {
  for (const int keys : {250, 500, 1000, 2000, 4000}) bench->Arg(keys);
  bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(undo_at_end_of_design_sessions)->Apply(session_lengths);
// At the end of a key script of 4 000 000 keys: the copies thinned out as
// they age keep the newest dense, so an undo there replays no more than in
// a short session. The session is set up once per repetition.
BENCHMARK(undo_at_end_of_design_sessions)
    ->Arg(4'000'000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(undo_at_end_of_typed_loads)->Apply(session_lengths);

// At the end of the key script that SMITHCALC_BENCH_KEY_SCRIPT names,
// typed whole as --keys types it: scripts/bench.sh gives a random one of
// 64 MiB, the most --keys reads. Only then is it registered, and it runs
// once: its setup, the program through the script's 37 million keys,
// takes most of a minute.
void undo_at_end_of_key_script(benchmark::State& state, const char* path) {
  UndoFront front(state);
  auto parsed = host::parse_inputs(script_without_end(path));
  if (!parsed) {
    state.SkipWithError(parsed.error().c_str());
    return;
  }
  front.session.type(std::move(*parsed));
  front.session.run();
}
const bool key_script_registered = [] {
  const char* path = std::getenv("SMITHCALC_BENCH_KEY_SCRIPT");
  if (path == nullptr) return false;
  benchmark::RegisterBenchmark("undo_at_end_of_key_script", undo_at_end_of_key_script, path)
      ->Iterations(50)
      ->Repetitions(1)
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
