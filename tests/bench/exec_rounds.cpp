// Whole processes timed side by side, for scripts/bench.sh: each round runs
// every command once, in turn, from exec to exit, so that a ratio to the
// first command (the base) is taken within one round, under the same load.
// Prints one `name median ms spread` line per command: the median of the
// rounds, the interquartile range, and for the others the median and
// quartiles of their per-round ratio to the base (the first command). A command that fails
// (exit status not 0) prints nothing.
//
//   exec_rounds ROUNDS NAME=COMMAND [NAME=COMMAND...]
// A COMMAND is split at blanks and run without a shell, its output to
// /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string name;
  std::vector<std::string> words;
  std::vector<double> ms;
  bool failed = false;
};

// Milliseconds from the spawn to the end of the process; negative when it
// could not start or did not exit with status 0.
double run_once(const Command& command, const posix_spawn_file_actions_t& quiet) {
  std::vector<char*> argv;
  for (const std::string& word : command.words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

// The value at share q (0..1) of sorted values, between neighbours.
double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const auto low = static_cast<std::size_t>(at);
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 2 ? std::atoi(argv[1]) : 0;
  if (rounds < 1) {
    std::fputs("usage: exec_rounds ROUNDS NAME=COMMAND [NAME=COMMAND...]\n", stderr);
    return 2;
  }
  std::vector<Command> commands;
  for (int i = 2; i < argc; ++i) {
    const std::string text = argv[i];
    const auto equals = text.find('=');
    Command command;
    command.name = text.substr(0, equals);
    std::istringstream words(equals == std::string::npos ? "" : text.substr(equals + 1));
    for (std::string word; words >> word;) command.words.push_back(word);
    if (command.words.empty()) {
      std::fprintf(stderr, "exec_rounds: no command in '%s'\n", argv[i]);
      return 2;
    }
    commands.push_back(std::move(command));
  }

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  // A few rounds first to bring the files into the page cache.
  for (int round = -5; round < rounds; ++round)
    for (Command& command : commands) {
      if (command.failed) continue;
      const double ms = run_once(command, quiet);
      command.failed = ms < 0;
      if (round >= 0) command.ms.push_back(ms);
    }

  const Command& base = commands.front();
  for (const Command& command : commands) {
    if (command.failed) {
      std::fprintf(stderr, "exec_rounds: %s failed\n", command.name.c_str());
      continue;
    }
    std::printf("%s %.3f ms IQR %.3f-%.3f ms", command.name.c_str(), quantile(command.ms, 0.5),
                quantile(command.ms, 0.25), quantile(command.ms, 0.75));
    if (&command != &base && !base.failed) {
      std::vector<double> ratios;
      for (std::size_t r = 0; r < command.ms.size(); ++r)
        ratios.push_back(command.ms[r] / base.ms[r]);
      std::printf(", per round %.2fx (IQR %.2f-%.2fx)", quantile(ratios, 0.5),
                  quantile(ratios, 0.25), quantile(ratios, 0.75));
    }
    std::printf(", %d rounds\n", rounds);
  }
  posix_spawn_file_actions_destroy(&quiet);
}
