// The --record file: every key typed for the program, and {Undo} and
// {Redo} where they were pressed, in key notation, each in the file as soon
// as the session is told of it (it listens to the session:
// session_listener.h). A key script's {Match N} is written as it stands:
// the same design, options and program type the same keys again, and the
// recording stays as short as the script. The loads typed from a
// measurement are written as {Load}, so that `--keys FILE --load
// MEASUREMENT` types them again with the whole sweep behind them; a
// session that loads a second measurement cannot be replayed so, and the
// recording ends before its loads, saying why.
#pragma once

#include <memory>
#include <string>

#include "host/base/design_record.h"
#include "host/keys/key_notation.h"
#include "host/keys/session_listener.h"
#include "host/os/output_file.h"
#include "host/text/visible_text.h"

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
  void block_typed(const std::vector<Input>& inputs,
                   const std::shared_ptr<const LoadSource>& measurement, bool) override {
    if (!measurement) {
      for (const Input& input : inputs) record(input);
      return;
    }
    if (!recording_) return;
    if (!loaded_) {
      loaded_ = measurement;
    } else if (measurement->name != loaded_->name || measurement->port != loaded_->port) {
      // DELIBERATE: a recording ends rather than hold loads that a replay
      // would type without their sweep, or from the wrong file.
      recording_ = false;
      file_.warning().failed("it ends before the loads of " + visible_text(measurement->name) +
                             ": a replay loads one measurement (--load " +
                             visible_text(loaded_->name) + ")");
      return;
    }
    record(Input(Step::load));
  }

 private:
  bool recording_;
  OutputFile file_;
  // The measurement whose loads the recording types at its {Load}s.
  std::shared_ptr<const LoadSource> loaded_;
};

}  // namespace host
