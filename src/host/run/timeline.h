// The keys of a session and where undo and redo lead, with nothing of the
// program in it: the undo session (undo_session.h) notes each wait the
// program comes to and each key it takes, and asks the timeline where an
// undo or a redo goes; a test drives it alone.
//
// Key n is the key the program took at wait n. The keys before the
// position are those the program stands after; the keys from there on are
// those redo can put back. Each wait is noted with its kind and menu, and
// an undo from a wait goes back to the one before it of the same sort: from
// inside a typed line to the line's start, from a main menu to the main
// menu before (the whole of the last action), in a dialogue to its last
// answer. Keys the host typed in one go share a block, and an undo passes
// over the waits inside a block at once, so that the block is one step.
//
// Memory: two bytes a key, one for its wait and four for the undos counted
// from it (a 64 MiB key script has fewer than 2^26 keys, so a 32-bit count
// holds any of them), and one record for each run of a block's keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace host {

struct LoadSource;

class Timeline {
 public:
  // Keys the host typed in one go share a block number; 0 is no block.
  using Block = std::uint32_t;
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // The wait that takes key `at` (or, `ended`, the end of the program after
  // key at-1, which an undo takes back like a key). The same keys always
  // bring the same waits, so a wait noted stays known until the keys before
  // it change.
  void note_wait(std::size_t at, platform::WaitKind kind, platform::WaitPlace place,
                 bool ended = false);
  // A key the program takes at the position, in `block`: the position moves
  // past it, and what redo could have put back is gone.
  void add(platform::Key key, Block block = 0);
  // Takes the last key out, as if it had never been typed (only at the end).
  void forget_last_key();

  // Moves the position back one step, typed in `block` (an undo inside a
  // block passes over the waits of other blocks only); false when there is
  // nothing to undo.
  bool undo(Block block = 0);
  bool redo();  // false when there is nothing to redo

  // A new block, with the measurement whose loads its keys type, if any.
  Block new_block(std::shared_ptr<const LoadSource> measurement = nullptr);
  Block block_of(std::size_t at) const;  // of key `at`
  const std::shared_ptr<const LoadSource>& measurement(Block block) const {
    return measurements_[block];
  }

  std::size_t position() const { return position_; }
  std::size_t size() const { return keys_.size(); }
  platform::Key key(std::size_t at) const { return keys_[at]; }
  // The keys: those before the position, then those redo can put back.
  const std::vector<platform::Key>& keys() const { return keys_; }
  // The main menu waits at the position, or the program has ended there.
  bool at_main_menu() const;
  bool ended_here() const;

  // The undos that lead from the position to the start, and the redos
  // that lead on.
  std::size_t undo_steps() const;
  std::size_t redo_steps() const { return redo_.size(); }

  // How many keys at the start have stayed as they were since the last
  // call (the rest were undone and typed anew), for one who keeps the keys
  // a piece at a time.
  std::size_t take_unchanged_keys();
  // Moves on with every change of the keys, the position or the redos.
  std::uint64_t version() const { return version_; }

  // The keys, then one {Undo} per step redo can put back: what a session
  // typed to come back to the same position with the same redos.
  std::string notation() const;

  // What is wrong with the timeline's own bookkeeping, or empty; tests ask
  // after each step, and the session in debug builds.
  std::string fault() const;

 private:
  // Keys at..end-1 were typed in one go, in `block`.
  struct Run {
    std::uint32_t start;
    std::uint32_t end;
    Block block;
  };
  static std::uint8_t sort_of(platform::WaitKind kind, platform::WaitPlace place, bool ended);
  static platform::WaitKind kind_of(std::uint8_t sort);
  static bool main_menu(std::uint8_t sort);
  const Run* run_holding(std::size_t at) const;
  std::size_t target(std::size_t at, Block block) const;
  void cut_at_position();
  void changed_from(std::size_t at);

  std::vector<platform::Key> keys_;
  // The wait that took key n, known up to the end of the keys: its kind,
  // menu and whether the program ended there, in one byte (sorts_[n]), and
  // how many undos lead from it to the start (depths_[n]).
  std::vector<std::uint8_t> sorts_;
  std::vector<std::uint32_t> depths_;
  std::vector<Run> runs_;
  std::vector<std::shared_ptr<const LoadSource>> measurements_{nullptr};  // by block; 0: none
  std::vector<std::uint32_t> redo_;  // where each redo goes; the last is the next
  std::size_t position_ = 0;
  std::size_t unchanged_keys_ = none;  // since take_unchanged_keys; none: all
  std::uint64_t version_ = 0;
};

}  // namespace host
