// The --record file: every key typed for the program, and {Undo} and
// {Redo} where they were pressed, in key notation, each in the file as soon
// as the session is told of it (it listens to the session:
// session_listener.h). A key script's {Match N} is written as it stands:
// the same design, options and program type the same keys again, and the
// recording stays as short as the script.
#pragma once

#include <string>

#include "host/keys/key_notation.h"
#include "host/keys/session_listener.h"
#include "host/os/output_file.h"

namespace host {

class KeyRecorder final : public SessionListener {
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

  void key_typed(const Input& input, bool) override { record(input); }
  void block_typed(const std::vector<Input>& inputs, const std::shared_ptr<const LoadSource>&,
                   bool) override {
    for (const Input& input : inputs) record(input);
  }

 private:
  bool recording_;
  OutputFile file_;
};

}  // namespace host
