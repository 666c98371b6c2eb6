// The one host of the in-process tests, fuzz targets and benchmarks: keys
// only from the type-ahead buffer, the printer and the bell recorded. What
// the callers differ in is set per caller: what to look at when the program
// waits, what to type when no key is waiting, where printed bytes go.
// Header only, without GoogleTest, so that fuzz targets can use it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace testing_support {

class FakeHost final : public platform::Host {
 public:
  // First thing at every wait (a check, a copy of the screen); may end the run.
  std::function<void(platform::WaitKind)> on_wait;
  // When no key is waiting: may type more. Without a key the run ends with
  // status 3, as at the end of a key script.
  std::function<void()> on_no_key;
  // Where printed bytes go; empty: they are kept in `printed`.
  std::function<void(std::string_view)> on_print;

  std::string printed;
  int bells = 0;

  void wait_for_input(platform::WaitKind kind, platform::WaitPlace) override {
    if (on_wait) on_wait(kind);
    if (platform::key_waiting()) return;
    if (on_no_key) on_no_key();
    if (!platform::key_waiting()) platform::end_run(platform::exit_script_ended);
  }
  void printer_output(std::string_view bytes) override {
    if (on_print) {
      on_print(bytes);
    } else {
      printed += bytes;
    }
  }
  void bell() override { ++bells; }
};

// `host` in charge for the life of this object.
class InCharge {
 public:
  explicit InCharge(platform::Host& host) { platform::set_host(&host); }
  ~InCharge() { platform::set_host(nullptr); }
  InCharge(const InCharge&) = delete;
  InCharge& operator=(const InCharge&) = delete;
};

}  // namespace testing_support
