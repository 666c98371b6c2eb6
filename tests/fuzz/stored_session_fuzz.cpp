// The page's stored session, recalled from any local storage: the input is
// the head, then the chunks of keys, apart by a byte 0x1e; each chunk is
// also given as the measurement of its number. Recalled, it is replayed or
// refused with a reason and forgotten.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "host/session/stored_measurement.h"
#include "host/session/stored_session.h"

namespace {

class Items final : public host::KeptItems {
 public:
  std::optional<std::string> recall(const std::string& name) override {
    const auto item = items.find(name);
    if (item == items.end()) return std::nullopt;
    return item->second;
  }
  bool keep(const std::string& name, std::string_view value) override {
    items[name] = std::string(value);
    return true;
  }
  void forget(const std::string& name) override { items.erase(name); }

  std::map<std::string, std::string> items;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  Items items;
  for (int piece = 0;; ++piece) {
    const std::size_t end = rest.find('\x1e');
    const std::string text(rest.substr(0, end));
    if (piece == 0) {
      items.items[std::string(host::StoredSession::head_name)] = text;
    } else {
      items.items[std::string(host::StoredSession::head_name) + "-" + std::to_string(piece - 1)] =
          text;
      items.items[host::stored_measurement_name(piece)] = text;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  host::StoredSession stored(items);
  const auto steps = stored.recall();
  if (!steps) {
    FUZZ_CHECK(!steps.error().empty(), "refused without a reason");
    FUZZ_CHECK(!items.items.contains(std::string(host::StoredSession::head_name)),
               "refused but not forgotten");
    return 0;
  }
  return 0;
}
