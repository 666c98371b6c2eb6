// Running the real smithcalc binary (or a helper tool) as a child process,
// with its output caught and a deadline so that a hung child fails a test
// instead of hanging it.
#pragma once

#include <chrono>
#include <string>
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
  std::chrono::milliseconds timeout{20000};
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
  std::string out() const;  // standard output so far
  std::string err() const;  // standard error so far

 private:
  int pid_ = -1;
  int status_ = -1;
  std::string out_path_;
  std::string err_path_;
};

// A fresh empty directory under the system's temporary directory.
std::string make_temp_dir(const std::string& tag);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

}  // namespace host_testing
