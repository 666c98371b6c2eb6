// The --record file: every key pushed to the program, and {Undo} and
// {Redo} where they were pressed, in key notation, each in the file as soon
// as it is typed. A {Match N} of a key script is written as the keys it
// typed: they replay the same whatever the finder's options.
#pragma once

#include <string>
#include <vector>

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
  // A key script typed ahead: recorded up to its first {Match N}, whose
  // keys come to light only when the program reaches it (matched).
  void record_script(const std::vector<Input>& script) {
    script_ = script;
    next_ = 0;
    record_to_match();
  }
  // The keys the script's next {Match N} typed (none: a bell), then the
  // script on to the match after.
  void matched(const std::vector<Input>& keys) {
    for (const Input& input : keys) record(input);
    if (next_ < script_.size()) ++next_;
    record_to_match();
  }
  OutputWarning& warning() { return file_.warning(); }

 private:
  void record_to_match() {
    for (; next_ < script_.size() && script_[next_].step != Step::match; ++next_)
      record(script_[next_]);
  }

  std::vector<Input> script_;
  std::size_t next_ = 0;  // the script's first input not yet recorded
  bool recording_;
  OutputFile file_;
};

}  // namespace host
