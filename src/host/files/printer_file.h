// The printer as a file: lines are appended to a file that is created at
// the first line. A line that cannot be written is reported once; the next
// is tried again.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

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

}  // namespace host
