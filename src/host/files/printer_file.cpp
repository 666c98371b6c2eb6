#include "host/files/printer_file.h"

#include <cerrno>
#include <cstring>

namespace host {

PrinterFile::~PrinterFile() {
  if (file_) std::fclose(file_);
}

void PrinterFile::write(std::string_view bytes) {
  if (!file_) file_ = std::fopen(path_.c_str(), "ab");
  bool ok = file_ != nullptr;
  int error = errno;
  if (file_) {
    // Each line goes out at once, as to a printer.
    ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
         std::fflush(file_) == 0;
    error = errno;
    if (!ok) {
      std::fclose(file_);  // the next line opens it again
      file_ = nullptr;
    }
  }
  if (!ok && !warned_) {
    warned_ = true;
    std::fprintf(stderr, "smithcalc: the printer %s cannot take a line: %s\n", path_.c_str(),
                 std::strerror(error));
  }
}

}  // namespace host
