#include "host/session/session_keeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/design/design_header.h"
#include "host/os/stop_signals.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

// Claims a new file of that name, empty; false when one is there or it
// cannot be made, with the reason in `error`.
bool claim(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

SessionKeeper::SessionKeeper(std::string dir, std::shared_ptr<const KeptSession> resumed)
    : dir_(std::move(dir)), resumed_(std::move(resumed)), warning_("the kept session in " + dir_) {}

bool SessionKeeper::begin() {
  if (file_) return true;
  if (failed_ || dir_.empty()) return false;
  failed_ = true;
  std::error_code made;
  std::filesystem::create_directories(dir_, made);
  if (made) {
    warning_.failed(made.message());
    return false;
  }
  const std::vector<std::string> kept = kept_session_files(dir_);
  const unsigned long next_free =
      kept.empty()
          ? 1
          : kept_session_number(std::filesystem::path(kept.front()).filename().string()) + 1;
  unsigned long next = next_free;
  int error = 0;
  for (int tries = 0; tries < 100; ++tries, ++next) {
    char name[32];
    std::snprintf(name, sizeof name, "session-%04lu.txt", next);
    const std::string path = dir_ + "/" + name;
    if (claim(path, error)) {
      path_ = path;
      break;
    }
    if (error != EEXIST) break;
  }
  if (path_.empty()) {
    warning_.failed(std::strerror(error));
    return false;
  }
  failed_ = false;
  file_ = std::make_unique<OutputFile>(path_, "the kept session", OutputFile::Start::append);
  file_->warning().on_warning(listener_);
  // The session taken up, then this one.
  std::string lines = session_header_lines(time_now_text());
  if (resumed_) {
    std::vector<int> numbers;
    for (const KeptMeasurement& measurement : resumed_->measurements) {
      numbers.push_back(keep_measurement(measurement));
      if (numbers.back()) lines += measurement_line(numbers.back(), measurement);
    }
    for (SessionPart part : resumed_->parts_to_resume()) {
      if (part.measurement)
        part.measurement = numbers[static_cast<std::size_t>(part.measurement - 1)];
      lines += part_lines(part);
    }
  }
  write(lines);
  return true;
}

SessionKeeper::~SessionKeeper() {
  if (!file_) return;
  file_->close();
  remove_oldest();
}

void SessionKeeper::remove_oldest() const {
  const std::vector<std::string> kept = kept_session_files(dir_);
  for (std::size_t i = kept_session_count; i < kept.size(); ++i) {
    // The session's copies of its measurements go with it.
    const std::filesystem::path old(kept[i]);
    const std::string stem = old.stem().string() + "-";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ignored))
      if (entry.path().filename().string().starts_with(stem))
        std::filesystem::remove(entry.path(), ignored);
    std::filesystem::remove(old, ignored);
  }
}

int SessionKeeper::keep_measurement(const KeptMeasurement& measurement) {
  const int n = measurements_ + 1;
  if (const auto written =
          write_whole_file(measurement_copy_path(path_, n, measurement.name), measurement.text);
      !written) {
    warning_.failed("a copy of " + measurement.name + ": " + written.error());
    return 0;
  }
  measurements_ = n;
  return n;
}

void SessionKeeper::write(const std::string& lines) { file_->write(lines); }

void SessionKeeper::on_warning(const OutputWarning::Listener& listener) {
  listener_ = listener;
  warning_.on_warning(listener);
  if (file_) file_->warning().on_warning(listener);
}

void SessionKeeper::key(const Input& input) {
  if (!begin()) return;
  write(part_lines({{input}, false, 0}));
  ++steps_;
}

void SessionKeeper::block(const std::vector<Input>& inputs, const KeptMeasurement* measurement) {
  if (inputs.empty() || !begin()) return;
  SessionPart part{inputs, true, 0};
  std::string lines;
  // A measurement whose copy cannot be kept leaves its keys kept alone.
  if (measurement && (part.measurement = keep_measurement(*measurement)))
    lines += measurement_line(part.measurement, *measurement);
  write(lines + part_lines(part));
  ++steps_;
}

void SessionKeeper::measurement_file(std::shared_ptr<const LoadSource> source,
                                     KeptMeasurement file) {
  files_.push_back({std::move(source), std::move(file)});
}

void SessionKeeper::key_typed(const Input& input, bool resumed) {
  // A session taken up is kept from its own file (begin).
  if (!resumed) key(input);
}

void SessionKeeper::block_typed(const std::vector<Input>& inputs,
                                const std::shared_ptr<const LoadSource>& measurement,
                                bool resumed) {
  const auto file = std::find_if(files_.begin(), files_.end(), [&](const File& f) {
    return measurement && f.source == measurement;
  });
  if (!resumed) block(inputs, file != files_.end() ? &file->file : nullptr);
  if (file != files_.end()) files_.erase(file);
}

void SessionKeeper::ended() {
  // A run stopped by a signal ends with the break the host typed, not the
  // user's: its keys are kept as they are.
  if (!file_ || stop_signal() != 0) return;
  // Nothing but the End itself: nothing to take up.
  if (steps_ == 1 && !resumed_) {
    file_->close();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    file_.reset();
    return;
  }
  write(std::string(end_line));
}

}  // namespace host
