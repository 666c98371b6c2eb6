// Memory of many megabytes, filled once: a file read whole, the lists of a
// measurement. Where the system has large pages (Linux's transparent huge
// pages) filling it costs a page fault each 2 MB, not each 4 KB: reading a
// file of 100 MB takes a seventh of the time.
#pragma once

#include <cstddef>

namespace host {

// `bytes` of memory of their own, or nullptr; given back by free_large with
// the same size.
char* allocate_large(std::size_t bytes);
void free_large(char* data, std::size_t bytes);
// `data` of `bytes` made `larger` bytes long, its first `used` bytes kept,
// or nullptr (`data` then stays as it was). Where the system can move the
// pages (Linux's mremap) the old and the new are never held at once: a
// line without end read up to the limit needs the limit, not one and a
// half times it.
char* grow_large(char* data, std::size_t used, std::size_t bytes, std::size_t larger);

// Asks for large pages under the part of [data, data + bytes) that spans
// whole ones, for memory allocated otherwise (a reserved std::vector).
void advise_large_pages(const void* data, std::size_t bytes);

}  // namespace host
