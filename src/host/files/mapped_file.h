// Files mapped into memory to be read, watched: a file that another program
// cuts short while it is mapped would end this one (SIGBUS) where its lost
// pages are read. Those pages read as zeros instead, and the watch says so.
#pragma once

#include <cstddef>
#include <optional>

namespace host {

struct Mapping {
  char* data;
  int watch;  // for mapping_cut_short and unmap_watched
};

// The first `size` bytes (more than 0) of the open file `fd`, read-only,
// or nothing where they cannot be mapped or watched (the caller reads the
// file instead).
std::optional<Mapping> map_watched(int fd, std::size_t size);

// Whether a page of the mapping was read after the file lost it.
bool mapping_cut_short(int watch);

// The mapping gone, and its watch free again.
void unmap_watched(char* data, std::size_t size, int watch);

}  // namespace host
