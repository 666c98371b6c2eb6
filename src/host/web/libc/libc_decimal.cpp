// The page's strtod and strtof, for the calculator's and the host's: the C
// library's read through a quadruple-precision arithmetic in software, a
// tenth of the page's code; these round the same, straight from the digits
// (host/files/nearest_binary.h). They take the place of the whole of the
// library's strtod.o, so its other functions are here too: those taking a
// locale are these (the page has only the C locale, and the library's
// ignore it too); strtold, which nothing in the program calls, stops the
// program rather than read a long double to a double's precision.
#include <locale.h>

#include <cstdlib>

#include "host/web/libc/nearest_binary.h"

extern "C" {

double strtod(const char* __restrict text, char** __restrict end) {
  return host::nearest_double(text, end);
}

float strtof(const char* __restrict text, char** __restrict end) {
  return host::nearest_float(text, end);
}

double strtod_l(const char* __restrict text, char** __restrict end, locale_t) {
  return host::nearest_double(text, end);
}

float strtof_l(const char* __restrict text, char** __restrict end, locale_t) {
  return host::nearest_float(text, end);
}

long double strtold(const char* __restrict, char** __restrict) { __builtin_trap(); }

long double strtold_l(const char* __restrict, char** __restrict, locale_t) { __builtin_trap(); }
}
