#include "host/session/session_keeper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "host/design/design_header.h"
#include "host/os/stop_signals.h"
#include "host/os/whole_file.h"
#include "host/text/visible_text.h"

namespace host {

SessionKeeper::SessionKeeper(std::string dir, std::shared_ptr<const KeptSession> resumed)
    : dir_(std::move(dir)), resumed_(std::move(resumed)), warning_("the kept session in " + dir_) {}

bool SessionKeeper::begin() {
  if (fd_ >= 0 || !path_.empty()) return !stopped_;
  if (failed_ || dir_.empty()) return false;
  failed_ = true;
  if (const auto made = make_private_folder(dir_); !made) {
    warning_.failed(made.error());
    return false;
  }
  unsigned long next = next_session_number(kept_session_files(dir_));
  std::string why;
  for (int tries = 0; tries < 100; ++tries, ++next) {
    char name[32];
    std::snprintf(name, sizeof name, "session-%04lu.txt", next);
    const std::string path = dir_ + "/" + name;
    auto created = create_private_file(path);
    if (!created) {
      why = created.error();
      if (errno != EEXIST) break;
      continue;
    }
    // Held while the session is open: no other window prunes it.
    flock(*created, LOCK_EX | LOCK_NB);
    fd_ = *created;
    path_ = path;
    break;
  }
  if (fd_ < 0) {
    warning_.failed(why);
    return false;
  }
  failed_ = false;
  warning_ = OutputWarning("the kept session " + path_);
  warning_.on_warning(listener_);
  prune_kept_sessions(dir_, kept_session_count);
  // The session taken up, then this one.
  std::string lines = session_header_lines(time_now_text());
  if (resumed_) {
    // Each measurement's copy numbered anew: one that cannot be copied
    // leaves its blocks' keys kept alone.
    std::map<const LoadSource*, int> numbers;
    for (const auto& measurement : resumed_->measurements) {
      const int n = keep_measurement(*measurement);
      numbers[measurement.get()] = n;
      if (n) lines += measurement_line(n, *measurement);
    }
    for (const SessionPart& part : resumed_->parts_to_resume())
      lines += part_lines(part, part.measurement ? numbers[part.measurement.get()] : 0);
  }
  write(lines);
  return !stopped_;
}

SessionKeeper::~SessionKeeper() { close(); }

void SessionKeeper::close() {
  if (fd_ < 0) return;
  // A last try for what a full disk held back.
  if (!held_.empty()) flush();
  if (::close(fd_) != 0 && errno != EINTR) warning_.failed(std::strerror(errno));
  fd_ = -1;
}

int SessionKeeper::keep_measurement(const LoadSource& measurement) {
  const int n = measurements_ + 1;
  const std::string copy = measurement_copy_path(path_, n, measurement.name);
  // What stands at the copy's name is no copy of this session's: a copy
  // left by a session whose number came round again, or a planted link
  // (removed, not followed).
  unlink(copy.c_str());
  std::string why;
  if (const auto created = create_private_file(copy); !created) {
    why = created.error();
  } else {
    int error = 0;
    if (!write_all(*created, measurement.text, error) || fsync(*created) != 0)
      why = std::strerror(error ? error : errno);
    ::close(*created);
    if (!why.empty()) unlink(copy.c_str());
  }
  if (!why.empty()) {
    warning_.failed("a copy of " + visible_text(measurement.name) + ": " + why);
    return 0;
  }
  measurements_ = n;
  return n;
}

void SessionKeeper::write(const std::string& records) {
  if (stopped_) return;
  held_ += records;
  ++held_records_;
  if (flush()) return;
  if (held_records_ > most_held_records) stop(held_why_);
}

bool SessionKeeper::flush() {
  int error = 0;
  if (lseek(fd_, whole_, SEEK_SET) == whole_ && write_all(fd_, held_, error)) {
    // Written to a file removed while open, the keys would reach nobody.
    struct stat info {};
    if (fstat(fd_, &info) == 0 && info.st_nlink == 0) {
      stop("it was removed while open");
      return false;
    }
    whole_ += static_cast<off_t>(held_.size());
    held_.clear();
    held_records_ = 0;
    return true;
  }
  if (!error) error = errno;
  // What part of a record reached the file is taken off again: the file
  // ends at a whole record, and the next write begins it anew.
  if (ftruncate(fd_, whole_) != 0) {
    stop(std::strerror(error));
    return false;
  }
  held_why_ = std::strerror(error);
  if (error != EINTR) warning_.failed(held_why_ + "; its keys are held until there is room");
  return false;
}

void SessionKeeper::stop(const std::string& why) {
  if (stopped_) return;
  stopped_ = true;
  held_.clear();
  // The mark after the last whole record says the keeping stopped there.
  // It may not fit either: then the file ends at that record all the same.
  int error = 0;
  if (ftruncate(fd_, whole_) == 0 && lseek(fd_, whole_, SEEK_SET) == whole_ &&
      !write_all(fd_, stopped_line, error)) {
    [[maybe_unused]] const int cut = ftruncate(fd_, whole_);
  }
  const std::string warning =
      "the kept session " + path_ + " stops here: " + why + "; the keys after are not kept";
  std::fprintf(stderr, "smithcalc: %s\n", warning.c_str());
  if (listener_) listener_(warning);
}

void SessionKeeper::on_warning(const OutputWarning::Listener& listener) {
  listener_ = listener;
  warning_.on_warning(listener);
}

void SessionKeeper::key(const Input& input) {
  if (!begin()) return;
  write(part_lines({{input}, false, nullptr}));
  ++steps_;
}

void SessionKeeper::block(const std::vector<Input>& inputs, const LoadSource* measurement) {
  if (inputs.empty() || !begin()) return;
  std::string lines;
  // A measurement whose copy cannot be kept leaves its keys kept alone.
  const int n = measurement ? keep_measurement(*measurement) : 0;
  if (n) lines += measurement_line(n, *measurement);
  write(lines + part_lines({inputs, true, nullptr}, n));
  ++steps_;
}

void SessionKeeper::key_typed(const Input& input, bool resumed) {
  // A session taken up is kept from its own file (begin).
  if (!resumed) key(input);
}

void SessionKeeper::block_typed(const std::vector<Input>& inputs,
                                const std::shared_ptr<const LoadSource>& measurement,
                                bool resumed) {
  if (!resumed) block(inputs, measurement.get());
}

void SessionKeeper::ended() {
  // A run stopped by a signal ends with the break the host typed, not the
  // user's: its keys are kept as they are.
  if (fd_ < 0 || stopped_ || stop_signal() != 0) return;
  // Nothing but the End itself: nothing to take up.
  if (steps_ == 1 && !resumed_) {
    held_.clear();
    unlink(path_.c_str());
    close();
    return;
  }
  write(std::string(end_line));
}

}  // namespace host
