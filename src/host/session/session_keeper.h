// Keeps the running session in the history (kept_session.h) as it goes:
// one write a key, so that the file holds every key whatever ends the run.
// The file is begun at the first step, private to the user, and held
// locked while the session is open; the oldest sessions beyond the ten kept
// go then, unless another window still holds one. A session taken up from
// an earlier one begins with that one's keys.
//
// What is kept is always a session that replays whole: a record the disk
// refused is cut off again and written before any later one, and if the
// disk stays full the keeping stops with a mark, so that the file ends at
// its last whole record and says it ends early.
#pragma once

#include <sys/types.h>

#include <cstddef>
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
  // Records held back by a full disk before the keeping stops.
  static constexpr std::size_t most_held_records = 4096;

  // An empty `dir` keeps nothing. `resumed` is the session this one goes on
  // from, or null.
  SessionKeeper(std::string dir, std::shared_ptr<const KeptSession> resumed);
  ~SessionKeeper();
  SessionKeeper(const SessionKeeper&) = delete;
  SessionKeeper& operator=(const SessionKeeper&) = delete;

  // Keys the host typed in one go, with the measurement they type, if any:
  // a copy of its file is kept beside the session.
  void block(const std::vector<Input>& inputs, const LoadSource* measurement = nullptr);
  // A key, {Undo} or {Redo} the user typed.
  void key(const Input& input);
  // The program ended with the last key: a later run resumes before it.
  // A session of that key alone is not kept.
  void ended() override;

  void key_typed(const Input& input, bool resumed) override;
  void block_typed(const std::vector<Input>& inputs,
                   const std::shared_ptr<const LoadSource>& measurement, bool resumed) override;

  bool keeping() const { return !dir_.empty(); }
  // The session's file, once begun.
  const std::string& path() const { return path_; }
  // Told the first failure to begin the file or to copy a measurement, the
  // first failed write, and the end of the keeping.
  void on_warning(const OutputWarning::Listener& listener);

 private:
  bool begin();
  // Queues the records and writes every one held back, in order.
  void write(const std::string& records);
  bool flush();
  void stop(const std::string& why);
  void close();
  int keep_measurement(const LoadSource& measurement);

  std::string dir_;
  std::shared_ptr<const KeptSession> resumed_;
  std::string path_;
  int fd_ = -1;       // the session's file, locked while open
  off_t whole_ = 0;   // the file's bytes of whole records
  std::string held_;  // records not yet in the file, in order
  std::size_t held_records_ = 0;
  std::string held_why_;  // why the disk refused them
  OutputWarning warning_;
  OutputWarning::Listener listener_;
  int measurements_ = 0;
  std::size_t steps_ = 0;  // keys and blocks kept by this keeper
  bool failed_ = false;    // the file could not be begun: nothing more is tried
  bool stopped_ = false;   // the keeping stopped: nothing more is written
};

}  // namespace host
