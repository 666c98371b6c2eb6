// Running the calculator once under a host, and what every host shares:
// the key script typed ahead, the recording and the printer file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace host {

// Runs the program from a fresh state until it ends; returns the exit status.
// `type_ahead` fills the key buffer before the program starts.
int run_program(platform::Host& host, const std::function<void()>& type_ahead = {});

// The printer: lines are appended to a file that is created at the first
// line. A line that cannot be written is reported once; the next is tried.
class PrinterFile {
 public:
  explicit PrinterFile(std::string path) : path_(std::move(path)) {}
  ~PrinterFile();
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;
  void write(std::string_view bytes);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;  // open from the first line that it took
  bool warned_ = false;
};

// Writes every key pushed to the program in key notation.
class KeyRecorder {
 public:
  ~KeyRecorder();
  bool open(const std::string& path);  // false when it cannot be created
  void record(platform::Key key);

 private:
  std::FILE* file_ = nullptr;
};

// The text grid as the screen log shows it: 30 lines, trailing blanks
// removed, UTF-8, code page 437 for characters outside ASCII.
std::string screen_text();

}  // namespace host
