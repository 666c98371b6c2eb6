// What the tests of the page's stored session share: the browser's storage
// as a map, and a session that keeps itself in it as the page does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/run/undo_session.h"
#include "host/session/stored_session.h"

namespace host {

// The browser's storage as a map; it can refuse to keep more than so many
// bytes, as a full storage does, or items of some names.
class Items final : public KeptItems {
 public:
  std::optional<std::string> recall(const std::string& name) override {
    const auto item = items.find(name);
    if (item == items.end()) return std::nullopt;
    return item->second;
  }
  bool keep(const std::string& name, std::string_view value) override {
    written += value.size();
    if (written > room || (!refused.empty() && name.starts_with(refused))) return false;
    items[name] = std::string(value);
    return true;
  }
  void forget(const std::string& name) override { items.erase(name); }

  std::map<std::string, std::string> items;
  std::size_t written = 0;
  std::size_t room = static_cast<std::size_t>(-1);
  std::string refused;  // items whose names begin so are refused
};

// A session that keeps itself at every wait it shows, as the page does, and
// remembers the most one keep wrote.
class Front final : public SessionFront {
 public:
  explicit Front(Items& items) : items_(items), stored(items) {}
  void show_wait(platform::WaitKind, platform::WaitPlace) override { keep(); }
  void show_ended() override { keep(); }
  void await_input(platform::WaitKind) override {}
  void print(std::string_view) override {}
  void ring() override {}

  void keep() {
    const std::size_t before = items_.written;
    kept = stored.keep(*session);
    most_written = std::max(most_written, items_.written - before);
  }

  Items& items_;
  StoredSession stored;
  UndoSession* session = nullptr;
  bool kept = true;
  std::size_t most_written = 0;
};

inline std::vector<Input> inputs(std::string_view notation) {
  auto parsed = parse_inputs(notation);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : std::vector<Input>{};
}

}  // namespace host
