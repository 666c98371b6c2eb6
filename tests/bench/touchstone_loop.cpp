// The honest base of reading a measurement (from_chars_sum.h) over the
// file mapped.
//   touchstone_loop FILE
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "from_chars_sum.h"

// Exit status tells the failures apart: 2 for a wrong argument count or a file that cannot be
// opened, examined or mapped, 1 when the summing yields no total.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return 2;
  const auto size = static_cast<std::size_t>(info.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // An empty file also ends here, since mmap refuses a length of zero.
  if (map == MAP_FAILED) return 2;
  const char* const p = static_cast<const char*>(map);
  const auto total = bench::from_chars_sum(p, p + size);
  if (!total) return 1;
  std::printf("%zu numbers, sum %g\n", total->numbers, total->sum);
  return 0;
}
