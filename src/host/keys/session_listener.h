// What an undo session tells those who follow it (UndoSession::listen): the
// key recording, the window's kept session and the page's storage learn
// the session from here, from the one place that takes each step, instead
// of being fed by every host beside the session.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/keys/input.h"

namespace host {

class Timeline;
struct LoadSource;

class SessionListener {
 public:
  virtual ~SessionListener() = default;

  // A step the user typed (a key, {Undo}, {Redo} or {Save}), in the order
  // typed, once the session has met the user (shown a wait, printed or
  // rung: what was typed before is told then); `resumed`: a step of an
  // earlier session taken up. Told as typed, not as the program takes it:
  // a run stopped with keys still queued has told them all.
  virtual void key_typed(const Input& /*input*/, bool /*resumed*/) {}
  // Steps the host typed in one go, with the measurement whose loads they
  // type, if any; told as key_typed is.
  virtual void block_typed(const std::vector<Input>& /*inputs*/,
                           const std::shared_ptr<const LoadSource>& /*measurement*/,
                           bool /*resumed*/) {}
  // The session moved back a step, or on again (live, not while resuming).
  virtual void undone() {}
  virtual void redone() {}
  // The session stands at a wait (or after End) with nothing queued, about
  // to show it; `unchanged_keys` of the timeline's keys are as they were
  // when this was last told.
  virtual void stands(const Timeline& /*timeline*/, std::size_t /*unchanged_keys*/) {}
  // The program ended by itself (End, or a break) with the last key taken,
  // not by the host.
  virtual void ended() {}
};

}  // namespace host
