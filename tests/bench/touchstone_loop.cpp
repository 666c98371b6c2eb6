// The honest base of reading a measurement: the file mapped, and every
// number of every line that is not a comment or the option line read by
// from_chars, nothing kept but their sum. What --load does beyond this is
// its own cost.
//   touchstone_loop FILE
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) return 2;
  const auto size = static_cast<std::size_t>(info.st_size);
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return 2;
  const char* p = static_cast<const char*>(map);
  const char* const end = p + size;
  double sum = 0;
  std::size_t numbers = 0;
  while (p != end) {
    const char c = *p;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++p;
    } else if (c == '!' || c == '#') {
      while (p != end && *p != '\n') ++p;
    } else {
      double value = 0;
      const auto [next, error] = std::from_chars(p, end, value);
      if (error != std::errc()) return 1;
      sum += value;
      ++numbers;
      p = next;
    }
  }
  std::printf("%zu numbers, sum %g\n", numbers, sum);
  return 0;
}
