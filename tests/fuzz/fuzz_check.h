// What the fuzz targets share: a check that stops the fuzzer with a reason.
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts, so that libFuzzer keeps the input that broke the property.
#define FUZZ_CHECK(condition, ...)                                                       \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::fprintf(stderr, __VA_ARGS__);                                                 \
      std::fputc('\n', stderr);                                                          \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
