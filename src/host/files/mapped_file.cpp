#include "host/files/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace host {
namespace {

// A --load maps one file; a few more leave room for a window's drops.
constexpr int most_watched = 8;

struct Watch {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> begin{0};  // 0 while not watched
  std::atomic<std::size_t> size{0};
  std::atomic<bool> cut_short{false};
};

Watch watches[most_watched];
struct sigaction before_watching {};
std::size_t page_bytes = 0;

// A page of a watched mapping that the file lost becomes a page of zeros,
// and the access that faulted runs again. Any other SIGBUS is handled as it
// was before the first mapping: by the handler then in place, or the end.
void on_bus(int number, siginfo_t* info, void*) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Watch& watch : watches) {
    const std::uintptr_t begin = watch.begin.load();
    if (begin == 0 || at < begin || at - begin >= watch.size.load()) continue;
    void* const page = reinterpret_cast<void*>(at / page_bytes * page_bytes);
    if (mmap(page, page_bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
        MAP_FAILED)
      break;
    watch.cut_short.store(true);
    return;
  }
  sigaction(SIGBUS, &before_watching, nullptr);
  // A fault happens again on return; a SIGBUS that was sent does not.
  if (info->si_code <= 0) raise(number);
}

bool watching() {
  static const bool installed = [] {
    page_bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return page_bytes > 0 && sigaction(SIGBUS, &action, &before_watching) == 0;
  }();
  return installed;
}

}  // namespace

std::optional<Mapping> map_watched(int fd, std::size_t size) {
  if (size == 0 || !watching()) return std::nullopt;
  for (int i = 0; i < most_watched; ++i) {
    Watch& watch = watches[i];
    bool free = false;
    if (!watch.taken.compare_exchange_strong(free, true)) continue;
    void* const data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
      watch.taken.store(false);
      return std::nullopt;
    }
    watch.cut_short.store(false);
    watch.size.store(size);
    watch.begin.store(reinterpret_cast<std::uintptr_t>(data));
    return Mapping{static_cast<char*>(data), i};
  }
  return std::nullopt;
}

bool mapping_cut_short(int watch) { return watches[watch].cut_short.load(); }

void unmap_watched(char* data, std::size_t size, int watch) {
  Watch& w = watches[watch];
  w.begin.store(0);
  w.size.store(0);
  munmap(data, size);
  w.taken.store(false);
}

}  // namespace host
