/*
 * Runs programs for the host tests and reports their output and how they ended. Both ways of
 * running one, to its end or in the background, go through a fork and exec that sends stdout and
 * stderr to files in a fresh directory, so a child cannot block on a full pipe while nobody reads.
 * Each child leads its own process group, which lets a timeout or a destructor kill its
 * descendants too. The rest sets up conditions for such tests: an unprivileged user, a disk that
 * fills up, an X display.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace host_testing {
namespace {

// Follows the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 137. A state
// that is neither gives -1.
int decode(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

struct Account {
  bool found = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

// Whom root runs an unprivileged child as.
Account unprivileged_account() {
  // An account with uid 0 would drop nothing, so it counts as not found.
  const passwd* user = getpwnam("nobody");
  if (!user || user->pw_uid == 0) return {};
  return {true, user->pw_uid, user->pw_gid};
}

// Forks and execs; the child's stdout and stderr go to the given files.
int spawn(const std::vector<std::string>& argv, const ChildOptions& options,
          const std::string& in_path, const std::string& out_path, const std::string& err_path) {
  // The pointers borrow from argv, which outlives the exec; the null at the end is what execvp
  // stops at.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Looked up before the fork: getpwnam is not safe between fork and exec.
  const bool drop = options.unprivileged && geteuid() == 0;
  const Account account = drop ? unprivileged_account() : Account{};
  // Gives the same -1 as a failed fork, so callers need one test, pid > 0.
  if (drop && !account.found) return -1;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // In the child: only async-signal-safe work until exec, as far as we can.
  setpgid(0, 0);
  // A test killed on a timeout leaves no X server or window behind.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no death signal will come; the changed parent pid
  // shows it.
  if (getppid() != parent) _exit(126);
  // Opened before the privileges are dropped: the directory from mkdtemp has mode 0700, and the
  // other account could not enter it.
  const int in = open(in_path.c_str(), O_RDONLY);
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Status 126 marks a failed setup step, 127 below a program that could not be executed.
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // Groups first: without root they can no longer be dropped. A child that
  // kept any privilege would pass a permission test for the wrong reason.
  if (drop &&
      (setgroups(0, nullptr) != 0 || setresgid(account.gid, account.gid, account.gid) != 0 ||
       setresuid(account.uid, account.uid, account.uid) != 0 || setuid(0) == 0))
    _exit(126);
  // Comes after the change of user, so the directory must be reachable for that account.
  if (!options.working_dir.empty() && chdir(options.working_dir.c_str()) != 0) _exit(126);
  if (options.file_size_limit > 0) {
    // The limit holds for every file the child writes, its captured stdout and stderr included.
    const rlimit limit{options.file_size_limit, options.file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  // Set before unset, so a name in both lists ends up unset. A PATH given here also decides where
  // execvp looks.
  for (const auto& [name, value] : options.set_env) setenv(name.c_str(), value.c_str(), 1);
  for (const std::string& name : options.unset_env) unsetenv(name.c_str());
  execvp(args[0], args.data());
  _exit(127);
}

// Polls every 5 ms until the child ends or the deadline passes. A timeout kills the child and
// gives -1, as a failed waitpid does.
int wait_for(int pid, std::chrono::milliseconds timeout, bool* killed = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int raw = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == pid && killed) *killed = WIFSIGNALED(raw);
    if (done == pid) return decode(raw);
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      // The negative pid addresses the whole group; the waitpid after it reaps the child so that
      // no zombie stays.
      kill(-pid, SIGKILL);
      waitpid(pid, &raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The directories made for a test, removed when the test program ends.
struct TempDirs {
  std::vector<std::string> paths;
  ~TempDirs() {
    std::error_code ignored;
    for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
  }
};
TempDirs temp_dirs;

// The file the child reads as standard input.
std::string stdin_of(const ChildOptions& options, const std::string& dir) {
  // A given path wins over the text. With neither, the child gets an empty file and reads end of
  // file at once.
  if (!options.stdin_path.empty()) return options.stdin_path;
  write_file(dir + "/in", options.stdin_text);
  return dir + "/in";
}

}  // namespace

// Without root, spawn does not change the user, so there is nothing to hand over.
bool give_to_unprivileged(const std::string& dir) {
  if (geteuid() != 0) return true;
  const Account account = unprivileged_account();
  return account.found && chown(dir.c_str(), account.uid, account.gid) == 0;
}

// Tries the real thing, `--version` run as that user from dir; an empty string means it worked,
// otherwise the text is the reason.
std::string unprivileged_cannot_run(const std::string& program, const std::string& dir) {
  ChildOptions options;
  options.unprivileged = true;
  options.working_dir = dir;
  const ChildResult result = run_child({program, "--version"}, options);
  if (result.status == 0) return {};
  return "the user 'nobody' cannot run " + program + " in " + dir + " (status " +
         std::to_string(result.status) +
         "): a directory on the way is closed to it, as root's home or a 0700 directory is";
}

// mkdtemp replaces the X's in place, so pattern becomes the real path. Empty on failure.
std::string make_temp_dir(const std::string& tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("smithcalc-" + tag + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  temp_dirs.paths.push_back(pattern);
  return pattern;
}

// A file that cannot be opened reads as empty text.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

// Mounts a tmpfs of the given size over a directory in a forked child, runs check there and passes
// its text back through a pipe. An empty result with skipped unset means that check found nothing
// wrong; skipped is set when the system does not permit the mount.
std::string in_small_disk(std::size_t bytes,
                          const std::function<std::string(const std::string& dir)>& check,
                          std::string& skipped) {
  const std::string dir = make_temp_dir("full-disk");
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    const auto say = [&](const std::string& what) {
      [[maybe_unused]] const ssize_t n = write(pipe_fds[1], what.data(), what.size());
      // _exit skips static destructors; a normal exit would have the child remove the parent's
      // temporary directories.
      _exit(0);
    };
    if (unshare(CLONE_NEWNS) != 0) {
      // Without the privilege for a mount namespace alone, a new user namespace can grant it.
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        say(std::string("skip: no mount namespace: ") + std::strerror(errno));
      // The kernel wants setgroups denied before an unprivileged process may write gid_map. The
      // ids were taken before unshare, and each maps to itself: "1000 1000 1" for uid 1000.
      write_file("/proc/self/setgroups", "deny");
      write_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
      write_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }
    // Keeps the mount below from spreading to the namespace outside.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      say(std::string("skip: mounts not private: ") + std::strerror(errno));
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
      say(std::string("skip: no tmpfs: ") + std::strerror(errno));
    say(check(dir));
  }
  // While the parent holds a write end, read would not see the end of the pipe.
  close(pipe_fds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Checked before the text, since a crash in check leaves it empty, which would pass for success.
  if (!WIFEXITED(status)) return "the child ended by a signal";
  if (said.starts_with("skip: ")) {
    skipped = said.substr(6);
    return "";
  }
  return said;
}

void fill(const std::string& dir) {
  const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  const std::string block(4096, 'x');
  // Whole blocks until one is refused, then single bytes for any remainder.
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, block.data(), 1) > 0) {
  }
  close(fd);
}

void make_room(const std::string& dir) { unlink((dir + "/filler").c_str()); }

ChildResult run_child(const std::vector<std::string>& argv, const ChildOptions& options) {
  const std::string dir = make_temp_dir("child");
  ChildResult result;
  const int pid = spawn(argv, options, stdin_of(options, dir), dir + "/out", dir + "/err");
  if (pid > 0) result.status = wait_for(pid, options.timeout);
  result.out = read_file(dir + "/out");
  result.err = read_file(dir + "/err");
  // Output is already in memory, so the directory need not wait for the program's end.
  std::filesystem::remove_all(dir);
  return result;
}

Child::~Child() {
  // running() reaps a child that has already ended, so the kill goes to one not yet reaped.
  if (running()) {
    kill(-pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
  }
  if (!err_path_.empty())
    std::filesystem::remove_all(std::filesystem::path(err_path_).parent_path());
}

bool Child::start(const std::vector<std::string>& argv, const ChildOptions& options) {
  const std::string dir = make_temp_dir("child");
  out_path_ = dir + "/out";
  err_path_ = dir + "/err";
  pid_ = spawn(argv, options, stdin_of(options, dir), out_path_, err_path_);
  return pid_ > 0;
}

bool Child::running() {
  // A status other than -1 means the child was reaped; waitpid can report it once, so the stored
  // value answers from then on.
  if (pid_ <= 0 || status_ != -1) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) == pid_) {
    status_ = decode(raw);
    killed_ = WIFSIGNALED(raw);
    return false;
  }
  return true;
}

int Child::wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  if (status_ != -1) return status_;
  status_ = wait_for(pid_, timeout, &killed_);
  return status_;
}

// Tells when a signal can be sent without racing the installation of its handler: the child sleeps
// and has a handler in place.
bool Child::waits_catching(int signal) const {
  std::istringstream status(read_file("/proc/" + std::to_string(pid_) + "/status"));
  bool sleeping = false;
  unsigned long long caught = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("State:")) sleeping = line.find("S (sleeping)") != std::string::npos;
    if (line.starts_with("SigCgt:")) caught = std::stoull(line.substr(7), nullptr, 16);
  }
  // SigCgt is a hexadecimal mask with signal n at bit n - 1: SIGTERM (15) is bit 14, 0x4000.
  return sleeping && (caught >> (signal - 1) & 1) != 0;
}

std::string Child::out() const { return read_file(out_path_); }

bool VirtualDisplay::start(std::string& error, const std::string& screen) {
  // Xvfb names the display it took once it takes clients. No key repeats
  // itself (-ardelay of a minute): on a busy machine xdotool's release can
  // come after the usual half second, and one key would be typed twice.
  if (!xvfb_.start({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp",
                    "-noreset", "-ardelay", "60000"}))
    return false;
  // Waits for the newline, not just for output, so that a number written in part is not taken.
  if (!eventually([&] { return xvfb_.out().find('\n') != std::string::npos; })) {
    error = xvfb_.err();
    return false;
  }
  const std::string number = xvfb_.out();
  // Output "99\n" gives the name ":99".
  name_ = ":" + number.substr(0, number.find('\n'));
  return true;
}

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH counts as empty, and empty entries are skipped.
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}
std::string Child::err() const { return read_file(err_path_); }

}  // namespace host_testing
