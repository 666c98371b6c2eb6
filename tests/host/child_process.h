// Running the real smithcalc binary (or a helper tool) as a child process,
// with its output caught and a deadline so that a hung child fails a test
// instead of hanging it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace host_testing {

struct ChildResult {
  int status = -1;  // exit status; 128 + signal when killed; -1 on a timeout
  std::string out;
  std::string err;
};

struct ChildOptions {
  std::string working_dir;                                   // empty: the test's own
  std::vector<std::pair<std::string, std::string>> set_env;  // NAME, value
  std::vector<std::string> unset_env;
  std::string stdin_text;
  std::string stdin_path;  // standard input from this file instead of stdin_text
  std::chrono::milliseconds timeout{20000};
  // Started by root, the child runs as the unprivileged user instead, for
  // whom file permissions hold; otherwise it runs as the test does.
  bool unprivileged = false;
  // The largest file the child may write (RLIMIT_FSIZE), in bytes; 0 for no
  // limit. A write past it kills the child with SIGXFSZ.
  unsigned long file_size_limit = 0;
};

ChildResult run_child(const std::vector<std::string>& argv, const ChildOptions& options = {});

// A child that runs on while the test works with it.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();
  bool start(const std::vector<std::string>& argv, const ChildOptions& options = {});
  bool running();
  // Waits for the end; -1 when it did not end in time (it is killed then).
  int wait(std::chrono::milliseconds timeout);
  int pid() const { return pid_; }
  // The end was a signal that the child did not catch (wait's status is
  // then 128 + the signal too).
  bool killed() const { return killed_; }
  // Asleep in the kernel (waiting on a file, a pipe or a poll), with a
  // handler of its own for `signal`: a signal sent now finds it waiting.
  bool waits_catching(int signal) const;
  std::string out() const;  // standard output so far
  std::string err() const;  // standard error so far

 private:
  int pid_ = -1;
  int status_ = -1;
  bool killed_ = false;
  std::string out_path_;
  std::string err_path_;
};

// An X server of the test's own (Xvfb) for the window, at a display it
// picks itself.
class VirtualDisplay {
 public:
  // False (with Xvfb's words in `error`) when it did not come up. `screen`
  // is Xvfb's WIDTHxHEIGHTxDEPTH.
  bool start(std::string& error, const std::string& screen = "2400x1600x24");
  const std::string& name() const { return name_; }  // ":N"
  Child& server() { return xvfb_; }

 private:
  Child xvfb_;
  std::string name_;
};

bool on_path(const std::string& program);

// Polls `done` until it holds; false when `timeout` passes first.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Started by root, hands the directory to the user an unprivileged child
// runs as, so that the child may write there; false when there is no such
// user. A test run by anyone else owns its directories already.
bool give_to_unprivileged(const std::string& dir);

// Empty when a child started with `unprivileged` can run `program` in
// `dir`; otherwise why it cannot (the user 'nobody' may not enter a
// directory on the way to it: a checkout in root's home, or in a 0700
// directory).
std::string unprivileged_cannot_run(const std::string& program, const std::string& dir);

// A fresh empty directory under the system's temporary directory.
std::string make_temp_dir(const std::string& tag);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

// A disk that fills: runs `check` in a child of its own, in a mount
// namespace of its own with a tmpfs of `bytes` at a fresh directory (given
// to `check`) that nobody else sees; what it returns is the failure, empty
// when all held. As root, or as a user where the system lets a user have
// namespaces; otherwise empty, with why not in `skipped`.
std::string in_small_disk(std::size_t bytes,
                          const std::function<std::string(const std::string& dir)>& check,
                          std::string& skipped);
// Fills the disk of `dir` to its last byte with a file of its own, which
// make_room takes away.
void fill(const std::string& dir);
void make_room(const std::string& dir);

}  // namespace host_testing
