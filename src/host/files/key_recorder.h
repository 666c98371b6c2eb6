// The --record file: every key pushed to the program, and {Undo} and
// {Redo} where they were pressed, in key notation, each in the file as soon
// as it is typed.
#pragma once

#include <string>

#include "host/keys/key_notation.h"
#include "host/os/output_file.h"

namespace host {

class KeyRecorder {
 public:
  // An empty path records nothing.
  explicit KeyRecorder(std::string path)
      : recording_(!path.empty()),
        file_(std::move(path), "the recording", OutputFile::Start::replace) {}
  void record(const Input& input) {
    if (recording_) file_.write(input_to_notation(input));
  }
  OutputWarning& warning() { return file_.warning(); }
  const OutputFile& file() const { return file_; }

 private:
  bool recording_;
  OutputFile file_;
};

}  // namespace host
