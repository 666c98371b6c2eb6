// Work that may run out of memory without ending the program: the page
// reading a measurement into the browser's memory. The catch is here, in
// a room built with exceptions, so that those who call it need none.
#pragma once

#include <memory>
#include <type_traits>

namespace host {

// Calls `work(context)`; false when it ran out of memory.
bool within_memory(void (*work)(void*), void* context);

// Runs `work`; false when it ran out of memory, with what it held then
// left as it was.
template <typename Work>
bool within_memory(Work&& work) {
  return within_memory(
      [](void* context) { (*static_cast<std::remove_reference_t<Work>*>(context))(); },
      std::addressof(work));
}

}  // namespace host
