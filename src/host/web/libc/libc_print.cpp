// The page's snprintf, for the calculator's and the host's: the C
// library's brings its wide characters and long double along
// (host/files/print_format.h says what this one writes).
#include <cstdarg>
#include <cstdio>

#include "host/web/libc/print_format.h"

extern "C" int snprintf(char* __restrict out, std::size_t size, const char* __restrict format,
                        ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int length = host::format_text(out, size, format, arguments);
  va_end(arguments);
  return length;
}
