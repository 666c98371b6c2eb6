/*
 * Hands out large blocks as anonymous mappings where the system has them, else from malloc, and
 * asks for huge pages where that advice exists. The caller keeps each block's size, since growing
 * and freeing need it.
 */
#include "host/os/large_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace host {

#if defined(MAP_ANONYMOUS)

char* allocate_large(std::size_t bytes) {
  void* const data =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) return nullptr;
#if defined(MADV_HUGEPAGE)
  // The whole mapping, however small: the advice stays with it as
  // grow_large moves it larger.
  madvise(data, bytes, MADV_HUGEPAGE);
#endif
  return static_cast<char*>(data);
}

void free_large(char* data, std::size_t bytes) {
  if (data) munmap(data, bytes);
}

#else

char* allocate_large(std::size_t bytes) { return static_cast<char*>(std::malloc(bytes)); }

void free_large(char* data, std::size_t) { std::free(data); }

#endif

// `used` must exceed neither size, as the fallback copies that many bytes. With null `data` this
// is a plain allocation.
char* grow_large(char* data, std::size_t used, std::size_t bytes, std::size_t larger) {
#if defined(MREMAP_MAYMOVE)
  if (data) {
    // Where the move fails, a copy.
    if (void* const moved = mremap(data, bytes, larger, MREMAP_MAYMOVE); moved != MAP_FAILED)
      return static_cast<char*>(moved);
  }
#endif
  char* const fresh = allocate_large(larger);
  if (fresh && data) {
    std::memcpy(fresh, data, used);
    free_large(data, bytes);
  }
  return fresh;
}

void advise_large_pages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t large = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t end = begin + bytes;
  // Rounds up to a 2 MB boundary: 6 MB starting at 3 MB gives first = 4 MB, and the range 4 to 8
  // MB is advised.
  const std::uintptr_t first = (begin + large - 1) / large * large;
  // The order of the tests matters: end - first is unsigned and would wrap if first lay past end.
  if (first < end && end - first >= large)
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the first large page inside
    madvise(reinterpret_cast<void*>(first), (end - first) / large * large, MADV_HUGEPAGE);
#endif
}

}  // namespace host
