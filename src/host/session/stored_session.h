// The session as the page keeps it in the browser's local storage, so that
// a reload comes back to the same screen with the same steps to undo and
// redo. It is kept a piece at a time, so that a key costs the same however
// long the run: the keys in chunks of `chunk_keys`, of which a new key
// rewrites only the last, and a head that names the format, counts the
// keys, tells the undos after them and where the keys the page typed in
// one go lie, so that each is replayed as one step again, with the
// measurement whose loads they type, if it could be kept:
//
//   smithcalc session 2
//   keys 2051
//   undo 1
//   block 17 64 1
//
// The chunks are items of their own (smithcalc-session-0, -1, ...) in key
// notation, and so is each measurement (stored_measurement.h). The first
// format, "smithcalc session 1" and the notation of the whole session in
// the head, is still read.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/design_record.h"
#include "host/base/result.h"
#include "host/keys/input.h"
#include "host/keys/session_listener.h"
#include "host/run/undo_session.h"
#include "host/session/kept_session.h"

namespace host {

// Where the pieces are kept: the browser's local storage in the page.
class KeptItems {
 public:
  virtual ~KeptItems() = default;
  virtual std::optional<std::string> recall(const std::string& name) = 0;
  // False when the storage is full or refused.
  virtual bool keep(const std::string& name, std::string_view value) = 0;
  virtual void forget(const std::string& name) = 0;
};

// A stored session, ready to be replayed: its parts in order, a block
// with the measurement behind it when one was kept.
struct StoredSteps {
  std::vector<SessionPart> parts;
  // Measurements kept with it that could not be read back, each named with
  // why: dropped, their blocks replayed without them.
  std::vector<std::string> dropped;
};

// It follows the session as a listener (session_listener.h): each time the
// session stands at a wait it is shown at, what is kept is brought up to it.
class StoredSession final : public SessionListener {
 public:
  static constexpr std::size_t chunk_keys = 1024;
  static constexpr std::string_view head_name = "smithcalc-session";

  explicit StoredSession(KeptItems& items) : items_(items) {}

  // The session an earlier page kept: nothing when there is none, else its
  // steps, or why it cannot be replayed (it is then forgotten).
  Result<std::optional<StoredSteps>> recall();

  // Brings what is kept up to the session, writing only what changed since
  // the last call. False when the storage refused it: then nothing is kept,
  // now or later in this run.
  bool keep(const Timeline& timeline, std::size_t unchanged_keys);
  bool keep(UndoSession& session) {
    return keep(session.timeline(), session.take_unchanged_keys());
  }
  void stands(const Timeline& timeline, std::size_t unchanged_keys) override {
    kept_ = keep(timeline, unchanged_keys);
  }
  // The last keep as the session stood: false when the storage refused it.
  bool kept() const { return kept_; }

  // The name of the last measurement the storage refused (or that is too
  // large for it) since the last call; empty if none. A block's measurement
  // is kept with it, its file's text and all, at the keep after it is typed.
  std::string take_refused_measurement();

  void forget();

 private:
  struct Range {
    std::size_t start;
    std::size_t end;
    int measurement = 0;  // the item of the measurement behind it; 0: none
  };
  Result<StoredSteps> read(std::string_view head);
  std::shared_ptr<const LoadSource> read_measurement(Range& block, StoredSteps& steps);
  bool write_chunk(const std::vector<platform::Key>& keys, std::size_t chunk);
  void note_blocks(const Timeline& timeline, std::size_t from);
  int keep_measurement(const std::shared_ptr<const LoadSource>& source);
  void forget_measurement(int& measurement);
  std::string head_text(std::size_t keys, std::size_t undos) const;

  KeptItems& items_;
  bool refused_ = false;
  bool kept_ = true;
  // What is kept: the first kept_keys_ keys in kept_chunks_ chunks, and the
  // blocks among them.
  std::size_t kept_keys_ = 0;
  std::size_t kept_chunks_ = 0;
  std::vector<Range> blocks_;
  int next_measurement_ = 1;
  std::string refused_measurement_;
};

}  // namespace host
