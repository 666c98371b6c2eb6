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

// Asks for large pages under the part of [data, data + bytes) that spans
// whole ones, for memory allocated otherwise (a reserved std::vector).
void advise_large_pages(const void* data, std::size_t bytes);

}  // namespace host
