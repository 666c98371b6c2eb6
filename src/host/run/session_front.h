// What a host does for an undo session (undo_session.h); called only at
// live moments, never while the session replays.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/keys/input.h"
#include "platform/keyboard.h"

namespace host {

class SessionFront {
 public:
  virtual ~SessionFront() = default;
  // The program stands at a wait with its screen complete (once per wait).
  virtual void show_wait(platform::WaitKind kind, platform::WaitPlace place) = 0;
  // Nothing is queued at this wait: returns once the session has input
  // (UndoSession::type), or ends the run.
  virtual void await_input(platform::WaitKind kind) = 0;
  virtual void print(std::string_view bytes) = 0;  // one printer line
  virtual void ring() = 0;
  // The program has ended with End, and the session keeps the end as a
  // step (UndoSession::keep_end_as_a_step): shown once, before await_input.
  virtual void show_ended() {}
  // A {Save} step: the program stands where the session is, and design()
  // is the design there.
  virtual void save() {}
  // A {Match N} step at a main menu where the program stands: the keys of
  // proposal N of the finder for design() now, typed next as one undo
  // step; none (a bell) where there is no such proposal.
  virtual std::vector<Input> match(std::uint16_t) { return {}; }
};

}  // namespace host
