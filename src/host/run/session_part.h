// A piece of a session, in the order typed: keys the user typed, each its
// own step, or keys the host typed in one go, one step, with the
// measurement whose loads they type. The one shape of a session's steps:
// what the window's kept session and the page's stored session read back
// (each its own encoding of the same parts), and what the undo session
// takes (UndoSession::type, resume).
#pragma once

#include <memory>
#include <vector>

#include "host/base/design_record.h"
#include "host/keys/input.h"

namespace host {

struct SessionPart {
  std::vector<Input> inputs;
  bool block = false;
  // Behind a block's loads, the measurement they were typed from; null for
  // none (the keys of a script, the match finder's).
  std::shared_ptr<const LoadSource> measurement;
};

}  // namespace host
