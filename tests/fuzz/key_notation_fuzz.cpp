// The key notation of key scripts: any text either parses or is refused
// with a reason, and every key (and {Undo} and {Redo}) written back reads
// as the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "host/keys/key_notation.h"

namespace {

// What parsing can produce: a character code, or 0 and a scan code.
platform::Key normal(platform::Key key) { return key.ch != 0 ? platform::Key{key.ch, 0} : key; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto keys = host::parse_key_notation(text);
  if (!keys) {
    FUZZ_CHECK(!keys.error().empty(), "refused without a reason");
  } else {
    std::string written;
    for (const platform::Key key : *keys) {
      written += host::key_to_notation(key);
    }
    const auto again = host::parse_key_notation(written);
    FUZZ_CHECK(again.ok(), "written keys refused: %s", again.error().c_str());
    FUZZ_CHECK(*again == *keys, "keys changed on the way back through \"%s\"", written.c_str());
  }

  // With undo and redo: the keys are the same, and the steps read back.
  const auto inputs = host::parse_inputs(text);
  FUZZ_CHECK(inputs.ok() || !keys, "a script of keys refused as steps");
  if (inputs) {
    std::string written;
    bool steps = false;
    for (const host::Input& input : *inputs) {
      written += host::input_to_notation(input);
      steps = steps || input.step != host::Step::key;
    }
    FUZZ_CHECK(steps == !keys, "keys refused or steps taken as keys");
    const auto again = host::parse_inputs(written);
    FUZZ_CHECK(again && *again == *inputs, "steps changed on the way back through \"%s\"",
               written.c_str());
  }

  // Every key the keyboard can give, as a pair of bytes.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const platform::Key key = normal({data[i], data[i + 1]});
    const std::string notation = host::key_to_notation(key);
    const auto back = host::parse_key_notation(notation);
    FUZZ_CHECK(back && back->size() == 1 && (*back)[0] == key,
               "key %d/%d written as \"%s\" does not read back", key.ch, key.scan,
               notation.c_str());
  }
  return 0;
}
