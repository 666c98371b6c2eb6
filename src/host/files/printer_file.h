// The printer as a file: lines are appended to a file that is created at
// the first line. A line that cannot be written is reported once; the next
// is tried again.
#pragma once

#include <string>

#include "host/os/output_file.h"

namespace host {

class PrinterFile final : public OutputFile {
 public:
  explicit PrinterFile(std::string path)
      : OutputFile(std::move(path), "the printer", Start::append) {}
};

}  // namespace host
