// What the fuzz targets share: a host that ends the run when the keys are
// used up, and a check that stops the fuzzer with a reason.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace fuzzing {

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

// Keys come only from the type-ahead buffer; when it is empty no key will
// ever come, as at the end of a key script.
class KeysAheadHost final : public platform::Host {
 public:
  void wait_for_input(platform::WaitKind) override {
    if (!platform::key_waiting()) platform::end_run(platform::exit_script_ended);
  }
  void printer_output(std::string_view) override {}
  void bell() override { ++bells; }
  int bells = 0;
};

}  // namespace fuzzing
