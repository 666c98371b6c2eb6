// What a host types for the user before the first wait: the loads of a
// measurement (--load) and the key script (--keys).
#pragma once

#include <memory>
#include <vector>

#include "host/base/design_record.h"
#include "host/keys/input.h"
#include "host/run/session_part.h"

namespace host {

struct TypedAhead {
  std::vector<Input> loads;  // one undo step
  std::shared_ptr<const LoadSource> source;
  std::vector<Input> script;
};

// The same as parts in the order typed: the loads as one block, with the
// measurement behind them, at each {Load} of the script (as a recording of
// a session that loaded it has them), or ahead of a script with none; the
// script's keys in parts between. A {Load} with no loads types nothing.
std::vector<SessionPart> typed_parts(TypedAhead typed);

}  // namespace host
