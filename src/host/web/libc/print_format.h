// printf's formatting into a buffer, as snprintf does it, for the page's
// snprintf (web/libc_print.cpp): flags, width, precision and the length
// modifiers of C, and the conversions d i u o x X c s e E f F g G and %.
// The C library's brings wide characters, %a, %n and a long double it
// does not use; a conversion missing here stops the program rather than
// write something else. The numbers are exact, rounded ties to even, as
// the C library's are.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace host {

// What snprintf(out, size, format, ...) writes and returns.
int format_text(char* out, std::size_t size, const char* format, std::va_list arguments);

}  // namespace host
