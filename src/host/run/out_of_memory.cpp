#include "host/run/out_of_memory.h"

#include <new>

namespace host {

// Never inlined: in a caller built without exceptions, whose work is taken
// to throw nothing, the catch could be optimised away.
[[gnu::noinline]] bool within_memory(void (*work)(void*), void* context) {
  try {
    work(context);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace host
