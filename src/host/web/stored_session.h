// The session as the page keeps it in the browser's local storage, so that
// a reload comes back to the same screen with the same steps to undo and
// redo. It is kept a piece at a time, so that a key costs the same however
// long the run: the keys in chunks of `chunk_keys`, of which a new key
// rewrites only the last, and a head that names the format, counts the
// keys, tells the undos after them and where the keys the page typed in
// one go lie, so that each is replayed as one step again:
//
//   smithcalc session 2
//   keys 2051
//   undo 1
//   block 17 64
//
// The chunks are items of their own (smithcalc-session-0, -1, ...) in key
// notation. The first format, "smithcalc session 1" and the notation of the
// whole session in the head, is still read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/run/input.h"
#include "host/run/result.h"
#include "host/run/undo_session.h"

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

// A stored session, ready to be replayed: runs of steps, each typed by the
// user or by the page in one go, in order.
struct StoredSteps {
  struct Run {
    std::vector<Input> inputs;
    bool block = false;
  };
  std::vector<Run> runs;
};

class StoredSession {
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
  bool keep(UndoSession& session);

  void forget();

 private:
  struct Range {
    std::size_t start;
    std::size_t end;
  };
  Result<StoredSteps> read(std::string_view head);
  bool write_chunk(const std::vector<platform::Key>& keys, std::size_t chunk);
  void note_blocks(const std::vector<UndoSession::Block>& blocks, std::size_t from);
  std::string head_text(std::size_t keys, std::size_t undos) const;

  KeptItems& items_;
  bool refused_ = false;
  // What is kept: the first kept_keys_ keys in kept_chunks_ chunks, and the
  // blocks among them.
  std::size_t kept_keys_ = 0;
  std::size_t kept_chunks_ = 0;
  std::vector<Range> blocks_;
};

}  // namespace host
