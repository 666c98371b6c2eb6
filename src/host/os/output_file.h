// The files a run writes as it goes (printer, key record, screen log): a
// failed write never ends the run. Each failure is told once per file, on
// standard error and to whoever else the host names (the window's title),
// and the next write tries again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/base/result.h"

namespace host {

// Tells the first failure of one output; later ones are left unsaid.
class OutputWarning {
 public:
  using Listener = std::function<void(const std::string& warning)>;
  explicit OutputWarning(std::string what) : what_(std::move(what)) {}
  // "smithcalc: cannot write <what>: <reason>; the run goes on".
  void failed(std::string_view reason);
  void on_warning(Listener listener) { listener_ = std::move(listener); }
  // A failure was told.
  bool told() const { return told_; }

 private:
  std::string what_;
  Listener listener_;
  bool told_ = false;
};

// An output file, opened at the first write. Each write goes to the file
// at once (unbuffered), so that what was written is there whatever follows;
// the callers write whole lines, keys and screens. After a failure the file
// is closed and the next write opens it again, appending: what reached it
// before the fault stays. The path "-" is standard output.
class OutputFile {
 public:
  // The path that names standard output.
  static constexpr std::string_view standard_output = "-";

  enum class Start { append, replace };  // replace: emptied when first opened
  OutputFile(std::string path, const std::string& what, Start start);
  ~OutputFile() { close(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the bytes did not all reach the file (told once).
  bool write(std::string_view bytes);
  void close();
  OutputWarning& warning() { return warning_; }
  // A failure of this file was told.
  bool failed() const { return warning_.told(); }
  // Something was given to write.
  bool written_to() const { return written_to_; }

 private:
  bool open();

  std::string path_;
  Start start_;
  OutputWarning warning_;
  int fd_ = -1;
  bool opened_before_ = false;
  bool regular_ = false;  // the open file is a plain file
  bool written_to_ = false;
};

// Every byte of `bytes` to `fd`, or false with errno's reason in `error`
// (EINTR: given up for a stop signal). A FIFO opened without blocking (see
// OutputFile) is waited for while its pipe is full, never past a stop
// signal.
bool write_all(int fd, std::string_view bytes, int& error);

// Standard output's descriptor, for write_all.
int standard_output_fd();

}  // namespace host
