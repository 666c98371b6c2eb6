/*
 * Keeps the keys of a session, a note on each wait between them, and a position that undo and redo
 * move without touching the keys. A wait has to be noted before an undo can leave it, and the
 * waits before it first, since each undo count builds on an earlier one. Adding a key cuts off
 * what lay past the position, together with its waits, block runs and redos. Runs stay sorted and
 * apart, which the lookups rely on.
 */
#include "host/run/timeline.h"

#include <algorithm>
#include <cassert>

#include "host/keys/key_notation.h"

namespace host {

using platform::Key;
using platform::WaitKind;
using platform::WaitPlace;

// Bits 0-1 hold the kind, bits 2-3 the menu and bit 4 the end, so kind and place must each stay
// below 4.
std::uint8_t Timeline::sort_of(WaitKind kind, WaitPlace place, bool ended) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(kind) | static_cast<unsigned>(place) << 2 |
                                   (ended ? 16U : 0U));
}

WaitKind Timeline::kind_of(std::uint8_t sort) { return static_cast<WaitKind>(sort & 3U); }

bool Timeline::main_menu(std::uint8_t sort) {
  return static_cast<WaitPlace>((sort >> 2) & 3U) == WaitPlace::main_menu;
}

void Timeline::note_wait(std::size_t at, WaitKind kind, WaitPlace place, bool ended) {
  if (at >= sorts_.size()) {
    sorts_.resize(at + 1);
    depths_.resize(at + 1);
  }
  sorts_[at] = sort_of(kind, place, ended);
  // The sort must be stored first, as target reads it. Block 0 counts the undos of a user typing
  // outside any block, where a whole block is one step.
  const std::size_t back = target(at, 0);
  depths_[at] = back == none ? 0 : depths_[back] + 1;
}

const Timeline::Run* Timeline::run_holding(std::size_t at) const {
  // Finds the first run starting after the key; as runs are sorted and never overlap, only the one
  // before it can hold the key.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), at,
                                      [](std::size_t n, const Run& run) { return n < run.start; });
  if (after == runs_.begin()) return nullptr;
  const Run& run = *(after - 1);
  return at < run.end ? &run : nullptr;
}

Timeline::Block Timeline::block_of(std::size_t at) const {
  const Run* run = run_holding(at);
  return run ? run->block : 0;
}

// The wait an undo typed in `block` goes back to from wait `at`, or none.
std::size_t Timeline::target(std::size_t at, Block block) const {
  const std::uint8_t now = sorts_[at];
  for (std::size_t back = at; back-- > 0;) {
    const Run* run = run_holding(back);
    if (run && run->block != block && back > run->start) {
      // The loop's own decrement then lands on the run's first wait. With keys 5 to 8 in a block,
      // an undo from wait 9 sets 6 here and looks at wait 5 next.
      back = run->start + 1;  // on to the wait before the block, in one step
      continue;
    }
    const std::uint8_t w = sorts_[back];
    // The line_continue test comes first, so inside a typed line only a line's start will do,
    // whichever menu is noted.
    const bool fits = kind_of(now) == WaitKind::line_continue ? kind_of(w) == WaitKind::line_start
                      : main_menu(now)                        ? main_menu(w)
                                       : kind_of(w) != WaitKind::line_continue;
    if (fits) return back;
  }
  return none;
}

void Timeline::changed_from(std::size_t at) {
  unchanged_keys_ = std::min(unchanged_keys_, at);
  ++version_;
}

void Timeline::cut_at_position() {
  // Typing at the very end drops no key and so leaves the unchanged count alone.
  if (position_ < keys_.size()) changed_from(position_);
  keys_.resize(position_);
  // The wait at the position stays, because it depends only on the keys before it.
  sorts_.resize(std::min(sorts_.size(), position_ + 1));
  depths_.resize(sorts_.size());
  while (!runs_.empty() && runs_.back().start >= position_) runs_.pop_back();
  // At most one run can straddle the cut: at position 5, a run from 3 to 8 is left as 3 to 5.
  if (!runs_.empty() && runs_.back().end > position_)
    runs_.back().end = static_cast<std::uint32_t>(position_);
  redo_.clear();
}

void Timeline::add(Key key, Block block) {
  cut_at_position();
  keys_.push_back(key);
  if (block != 0) {
    // Neighbouring keys of one block must extend its run, since two touching runs of one block
    // would count as two steps.
    if (!runs_.empty() && runs_.back().block == block && runs_.back().end == position_)
      ++runs_.back().end;
    else
      runs_.push_back({static_cast<std::uint32_t>(position_),
                       static_cast<std::uint32_t>(position_ + 1), block});
  }
  ++position_;
  ++version_;
  assert(position_ == keys_.size() && redo_.empty());
}

void Timeline::forget_last_key() {
  if (position_ == 0 || position_ != keys_.size()) return;
  --position_;
  changed_from(position_);
  keys_.pop_back();
  // The last run held the key only if it reaches past the new position; a run left empty goes too.
  if (!runs_.empty() && runs_.back().end > position_ && --runs_.back().end == runs_.back().start)
    runs_.pop_back();
  sorts_.resize(std::min(sorts_.size(), position_ + 1));
  depths_.resize(sorts_.size());
}

bool Timeline::undo(Block block) {
  const std::size_t here = position_;
  if (here >= sorts_.size()) return false;
  const std::size_t back = target(here, block);
  if (back == none) return false;
  // Each undo starts lower than the one before, so the redos descend and the last is the nearest
  // ahead. The keys stay for redo.
  redo_.push_back(static_cast<std::uint32_t>(here));
  position_ = back;
  ++version_;
  assert(position_ < redo_.back());
  return true;
}

bool Timeline::redo() {
  if (redo_.empty()) return false;
  position_ = redo_.back();
  redo_.pop_back();
  ++version_;
  assert(position_ <= keys_.size());
  return true;
}

Timeline::Block Timeline::new_block(std::shared_ptr<const LoadSource> measurement) {
  // The list starts with a null entry for block 0, so the first new block gets number 1.
  measurements_.push_back(std::move(measurement));
  return static_cast<Block>(measurements_.size() - 1);
}

bool Timeline::at_main_menu() const {
  return position_ < sorts_.size() && main_menu(sorts_[position_]);
}

bool Timeline::ended_here() const {
  return position_ < sorts_.size() && (sorts_[position_] & 16U) != 0;
}

std::size_t Timeline::undo_steps() const {
  return position_ < sorts_.size() ? depths_[position_] : 0;
}

std::size_t Timeline::take_unchanged_keys() {
  // The largest value stands for no change, so the minimum is then the full count. If 10 keys are
  // undone to 6 and two typed, 6 of the 8 are reported.
  const std::size_t unchanged = std::min(unchanged_keys_, keys_.size());
  unchanged_keys_ = none;
  return unchanged;
}

std::string Timeline::notation() const {
  std::string text;
  for (const Key key : keys_) text += key_to_notation(key);
  for (std::size_t k = 0; k < redo_.size(); ++k) text += "{Undo}";
  return text;
}

std::string Timeline::fault() const {
  if (position_ > keys_.size()) return "the position is past the keys";
  if (sorts_.size() > keys_.size() + 1) return "a wait is noted past the keys";
  for (std::size_t k = 0; k < redo_.size(); ++k) {
    if (redo_[k] <= position_ || redo_[k] > keys_.size()) return "a redo leads nowhere ahead";
    if (k > 0 && redo_[k] >= redo_[k - 1]) return "the redos are out of order";
  }
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    if (run.start >= run.end || run.end > keys_.size()) return "a block's run is empty or too long";
    if (run.block == 0 || run.block >= measurements_.size()) return "a run of no block";
    if (r > 0 && (runs_[r - 1].end > run.start ||
                  (runs_[r - 1].end == run.start && runs_[r - 1].block == run.block)))
      return "the runs of the blocks overlap or are split";
  }
  // Recounts every depth, which shows up a run changed without its waits being noted again.
  for (std::size_t at = 0; at < sorts_.size(); ++at) {
    const std::size_t back = target(at, 0);
    if (depths_[at] != (back == none ? 0 : depths_[back] + 1))
      return "the undos counted from wait " + std::to_string(at) + " are wrong";
  }
  return {};
}

}  // namespace host
