// What is read whole under a real fault, run as the real program: /dev/zero,
// a file that keeps growing, an endless FIFO, a file over the limit, and a
// stop signal while a key script or a measurement is read from a FIFO.
// Refused with status 2 and the file named, in memory bounded by the limit;
// a stop ends with 128 + the signal, and no usage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

using namespace std::chrono_literals;
using host_testing::Child;
using host_testing::ChildOptions;
using host_testing::eventually;
using host_testing::make_temp_dir;
using host_testing::read_file;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SMITHCALC_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SMITHCALC_UNDER_ASAN 1
#endif

enum class Source {
  dev_zero,      // the device itself
  growing,       // a regular file that grows while it is read, without end
  over_limit,    // a regular file larger than the limit
  endless_fifo,  // a FIFO whose writer never stops
};

struct LimitCase {
  const char* name;
  const char* option;  // "--keys" or "--load"; "-" reads standard input
  Source source;
  bool standard_input;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << c.name; }

const LimitCase limit_cases[] = {
    {"keys_dev_zero", "--keys", Source::dev_zero, false},
    {"keys_stdin_dev_zero", "--keys", Source::dev_zero, true},
    {"load_dev_zero", "--load", Source::dev_zero, false},
    {"keys_growing", "--keys", Source::growing, false},
    {"load_growing", "--load", Source::growing, false},
    {"load_over_limit", "--load", Source::over_limit, false},
    {"keys_endless_fifo", "--keys", Source::endless_fifo, false},
    {"load_endless_fifo", "--load", Source::endless_fifo, false},
};

class InputLimit : public testing::TestWithParam<LimitCase> {};

// How far the process has read in its open file `path`, or -1 while it has
// none open.
long long read_position(int pid, const std::string& path) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
  for (int fd = 0; fd < 64; ++fd) {
    char target[4096];
    const ssize_t length = readlink((fds + std::to_string(fd)).c_str(), target, sizeof target - 1);
    if (length <= 0 || std::string(target, static_cast<std::size_t>(length)) != path) continue;
    const std::string info =
        read_file("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(fd));
    const std::size_t at = info.find("pos:");
    if (at != std::string::npos) return std::atoll(info.c_str() + at + 4);
  }
  return -1;
}

TEST_P(InputLimit, IsRefusedWithTheFileNamedInBoundedMemory) {
  const LimitCase& c = GetParam();
  const std::string dir = make_temp_dir("input-limit");
  std::string path = "/dev/zero";
  Child writer;
  // A growing file starts just below the limit and grows once the program
  // has opened it, long before it can read to its end.
  const bool keys = std::string(c.option) == "--keys";
  const off_t below_limit = keys ? off_t{48} << 20 : off_t{480} << 20;
  int growing_fd = -1;
  if (c.source == Source::growing || c.source == Source::over_limit) {
    // Sparse: it takes no disk, and reads as zeros.
    path = dir + "/big.s1p";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, c.source == Source::over_limit ? (off_t{600} << 20) : below_limit), 0);
    if (c.source == Source::growing)
      growing_fd = fd;
    else
      close(fd);
  } else if (c.source == Source::endless_fifo) {
    path = dir + "/endless";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ASSERT_TRUE(writer.start({"/bin/sh", "-c", "exec cat /dev/zero > \"$0\"", path}));
  }
  // The memory the run may take: the limit and the program's own. The
  // sanitizers reserve far more address space for themselves.
  std::string limit = "";
#if !defined(SMITHCALC_UNDER_ASAN)
  limit = "ulimit -v 1048576; ";
#endif
  const std::string given = c.standard_input ? "-" : path;
  const std::string redirect = c.standard_input ? " < \"$3\"" : "";
  const std::string command =
      limit + "exec \"$0\" --headless --printer /dev/null \"$1\" \"$2\"" + redirect;
  ChildOptions options;
  options.working_dir = dir;
  options.timeout = 60s;
  const std::vector<std::string> argv = {"/bin/sh", "-c",  command, SMITHCALC_BINARY,
                                         c.option,  given, path};
  host_testing::ChildResult result;
  if (growing_fd < 0) {
    result = host_testing::run_child(argv, options);
  } else {
    Child program;
    ASSERT_TRUE(program.start(argv, options));
    // Reading tens of megabytes of holes takes the program a tenth of a
    // second and more; a look every millisecond finds the file open first.
    long long position = -1;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((position = read_position(program.pid(), path)) < 0 && program.running() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    // The file grows while the program is still short of its end.
    ASSERT_GE(position, 0) << "the program ended before it opened the file: " << program.err();
    ASSERT_LT(position, below_limit) << "the program read to the end before the file grew";
    ASSERT_EQ(ftruncate(growing_fd, off_t{8} << 30), 0);
    close(growing_fd);
    result.status = program.wait(60s);
    result.err = program.err();
  }
  if (writer.pid() > 0) kill(writer.pid(), SIGKILL);
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find(keys ? "larger than 64 MiB" : "larger than 512 MiB"), std::string::npos)
      << result.err;
  const std::string named =
      std::string(c.option) == "--keys"
          ? "the key script " + (c.standard_input ? "on standard input" : given)
          : path + ":";
  EXPECT_TRUE(result.err.starts_with("smithcalc: " + named)) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, InputLimit, testing::ValuesIn(limit_cases),
                         [](const auto& row) { return std::string(row.param.name); });

struct StopCase {
  const char* name;
  const char* option;
  bool standard_input;
  int signal;
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.name; }

const StopCase stop_cases[] = {
    {"keys_term", "--keys", false, SIGTERM},    {"keys_int", "--keys", false, SIGINT},
    {"keys_hup", "--keys", false, SIGHUP},      {"keys_stdin_term", "--keys", true, SIGTERM},
    {"keys_stdin_int", "--keys", true, SIGINT}, {"load_term", "--load", false, SIGTERM},
    {"load_int", "--load", false, SIGINT},      {"load_hup", "--load", false, SIGHUP},
};

class InputStop : public testing::TestWithParam<StopCase> {};

// The system call a process waits in, from /proc.
long waiting_in(int pid) {
  const std::string text = read_file("/proc/" + std::to_string(pid) + "/syscall");
  return text.empty() ? -1 : std::strtol(text.c_str(), nullptr, 10);
}

bool waits_in_poll(int pid) {
  const long call = waiting_in(pid);
#if defined(SYS_poll)
  if (call == SYS_poll) return true;
#endif
  return call == SYS_ppoll;
}

TEST_P(InputStop, EndsWithTheSignalsStatusAndNoUsage) {
  const StopCase& c = GetParam();
  const std::string dir = make_temp_dir("input-stop");
  const std::string fifo = dir + "/held.s1p";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Child program;
  const std::string given = c.standard_input ? "-" : fifo;
  ChildOptions options;
  options.working_dir = dir;
  ASSERT_TRUE(
      program.start({"/bin/sh", "-c",
                     std::string("exec \"$0\" --headless --printer /dev/null \"$1\" \"$2\"") +
                         (c.standard_input ? " < \"$3\"" : ""),
                     SMITHCALC_BINARY, c.option, given, fifo},
                    options));
  // A writer that has begun and stops short of the end.
  int writer = -1;
  ASSERT_TRUE(eventually([&] {
    writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return writer >= 0;
  }));
  ASSERT_EQ(write(writer, "# MHz", 5), 5);
  // Waiting for more, its handlers set long before.
  ASSERT_TRUE(eventually([&] { return waits_in_poll(program.pid()); })) << program.err();
  kill(program.pid(), c.signal);
  EXPECT_EQ(program.wait(20s), 128 + c.signal) << program.err();
  EXPECT_FALSE(program.killed());
  EXPECT_EQ(program.err(), "");
  close(writer);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputStop, testing::ValuesIn(stop_cases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
