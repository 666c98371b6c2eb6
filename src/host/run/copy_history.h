// The copies of the program an undo session keeps on its way (undo_session.h),
// by the keys taken before each, so that an undo starts from the last copy
// before its target instead of from launch.
//
// Near the newest copy they stand `spacing` keys apart or more, as the
// menus come; further back ever more sparsely: `dense` copies at each
// spacing, then `dense` at twice the spacing, and so on. So a run of n keys
// keeps about dense * log2(n / (spacing * dense)) copies, and an undo that
// goes back d keys from the newest copy replays about d / dense keys at
// most: an undo near the end of any session stays as quick as in a short
// one, and memory grows as the log of the keys.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "host/base/design_record.h"
#include "host/run/program_copy.h"

namespace host {

class CopyHistory {
 public:
  struct Copy {
    std::size_t at;  // keys taken before it
    ProgramCopy program;
    DesignRecord design;
  };
  static constexpr std::size_t dense = 16;

  // A spacing of 0 keeps none.
  explicit CopyHistory(std::size_t spacing) : spacing_(spacing) {}

  // A copy is due at a menu's wait `at` keys in.
  bool due(std::size_t at) const;
  // The program as it stands now, `at` keys in, at the wait of `place`.
  void keep(std::size_t at, platform::WaitPlace place, const DesignRecord& design);
  // The last copy at or before `at`, by its index.
  std::optional<std::size_t> before(std::size_t at) const;
  const Copy& operator[](std::size_t index) const { return *copies_[index]; }
  // Copies after `at` (keys there changed) are dropped.
  void drop_after(std::size_t at);
  std::size_t size() const { return copies_.size(); }

 private:
  void thin_out();

  std::size_t spacing_;
  // Each on its own, so that thinning out moves pointers, not copies.
  std::vector<std::unique_ptr<Copy>> copies_;
  // The pixels of the last few copies, which a new one shares when equal
  // (the oldest first).
  std::vector<std::shared_ptr<const platform::PixelPlane>> recent_pixels_;
};

}  // namespace host
