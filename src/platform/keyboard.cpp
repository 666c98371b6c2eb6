#include "platform/keyboard.h"

#include "platform/host.h"
#include "platform/queue.h"

namespace platform {
namespace {
Queue<Key> buffer;
}

void push_key(Key key) { buffer.push_back(key); }

std::optional<Key> pop_key() {
  if (buffer.empty()) return std::nullopt;
  const Key key = buffer.front();
  buffer.pop_front();
  return key;
}

bool key_waiting() { return !buffer.empty(); }

void clear_keys() { buffer.clear(); }

void wait_for_key(WaitKind kind, WaitPlace place) {
  host().wait_for_input(kind, place);
  // A host returns only with a key buffered; a broken one must not hang us.
  if (buffer.empty()) end_run(exit_script_ended);
}

}  // namespace platform
