#include "host/files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

Result<std::string> read_whole_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Failure{std::string("cannot be read: ") + std::strerror(errno)};
  std::string text;
  char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) return Failure{std::string("cannot be read: ") + std::strerror(reason)};
  return text;
}

}  // namespace host
