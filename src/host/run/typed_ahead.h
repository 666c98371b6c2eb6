// What a host types for the user before the first wait: the loads of a
// measurement (--load), then the key script (--keys).
#pragma once

#include <memory>
#include <vector>

#include "host/base/design_record.h"
#include "host/keys/input.h"

namespace host {

struct TypedAhead {
  std::vector<Input> loads;  // one undo step
  std::shared_ptr<const LoadSource> source;
  std::vector<Input> script;
};

}  // namespace host
