// Keeps the running session in the history (kept_session.h) as it goes:
// one write a key, so that the file holds every key whatever ends the run.
// The file is begun at the first step, and the oldest sessions beyond the
// ten kept are removed when the keeper goes. A session taken up from an
// earlier one begins with that one's keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/keys/session_listener.h"
#include "host/os/output_file.h"
#include "host/session/kept_session.h"

namespace host {

// It follows the session as a listener (session_listener.h): the keys and
// blocks the session takes, and the end of the program.
class SessionKeeper final : public SessionListener {
 public:
  // An empty `dir` keeps nothing. `resumed` is the session this one goes on
  // from, or null.
  SessionKeeper(std::string dir, std::shared_ptr<const KeptSession> resumed);
  ~SessionKeeper();
  SessionKeeper(const SessionKeeper&) = delete;
  SessionKeeper& operator=(const SessionKeeper&) = delete;

  // Keys the host typed in one go, with the measurement they type, if any.
  void block(const std::vector<Input>& inputs, const KeptMeasurement* measurement = nullptr);
  // A key, {Undo} or {Redo} the user typed.
  void key(const Input& input);
  // The program ended with the last key: a later run resumes before it.
  // A session of that key alone is not kept.
  void ended() override;

  // The file behind `source`, whose loads the host is about to type as a
  // block: kept with that block when the session takes it.
  void measurement_file(std::shared_ptr<const LoadSource> source, KeptMeasurement file);
  void key_typed(const Input& input, bool resumed) override;
  void block_typed(const std::vector<Input>& inputs,
                   const std::shared_ptr<const LoadSource>& measurement, bool resumed) override;

  bool keeping() const { return !dir_.empty(); }
  // The session's file, once begun.
  const std::string& path() const { return path_; }
  // Told the first failure to begin the file or to copy a measurement, and
  // the first failed write.
  void on_warning(const OutputWarning::Listener& listener);

 private:
  bool begin();
  void write(const std::string& lines);
  int keep_measurement(const KeptMeasurement& measurement);
  void remove_oldest() const;

  struct File {
    std::shared_ptr<const LoadSource> source;
    KeptMeasurement file;
  };
  std::vector<File> files_;  // until their blocks are taken
  std::string dir_;
  std::shared_ptr<const KeptSession> resumed_;
  std::string path_;
  std::unique_ptr<OutputFile> file_;
  OutputWarning warning_;
  OutputWarning::Listener listener_;
  int measurements_ = 0;
  std::size_t steps_ = 0;  // keys and blocks kept by this keeper
  bool failed_ = false;    // the file could not be begun: nothing more is tried
};

}  // namespace host
