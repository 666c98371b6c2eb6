/*
 * Keeps a timeline's keys in storage items: a head with the counts and block ranges, chunks of up
 * to chunk_keys keys in key notation, and an item for each measurement kept. keep rewrites the
 * chunks from the first changed key on and then the head. recall reads the head, then what it
 * refers to, and rebuilds parts to replay; it also restores the counts and ranges the next keep
 * builds on. A damaged session is forgotten whole, and so is one the storage refuses, after which
 * keep does nothing more.
 */
#include "host/session/stored_session.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>

#include "host/keys/key_notation.h"
#include "host/session/stored_measurement.h"

namespace host {
namespace {

constexpr std::string_view first_format = "smithcalc session 1\n";
constexpr std::string_view format = "smithcalc session 2\n";

std::string chunk_name(std::size_t chunk) {
  return std::string(StoredSession::head_name) + "-" + std::to_string(chunk);
}

// Rounds up, so a partly filled last chunk counts; no keys need no chunk.
std::size_t chunks_for(std::size_t keys) {
  return (keys + StoredSession::chunk_keys - 1) / StoredSession::chunk_keys;
}

// The next line of `text` as "WORD N..." with `count` numbers, or nothing.
std::optional<std::vector<std::size_t>> numbers_line(std::string_view& text, std::string_view word,
                                                     int count) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(0, end);
  if (!line.starts_with(word) || line.size() == word.size() || line[word.size()] != ' ')
    return std::nullopt;
  line.remove_prefix(word.size());
  std::vector<std::size_t> numbers;
  for (int n = 0; n < count; ++n) {
    if (line.empty() || line[0] != ' ') return std::nullopt;
    line.remove_prefix(1);
    std::size_t value = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc{} || stop == line.data()) return std::nullopt;
    line.remove_prefix(static_cast<std::size_t>(stop - line.data()));
    numbers.push_back(value);
  }
  if (!line.empty()) return std::nullopt;
  // The text moves on only when the whole line matched, so a caller can try the same line again
  // with another count. Numbers left over refuse a line too: "block 12 5 1" fails with count 2.
  text.remove_prefix(end + 1);
  return numbers;
}

}  // namespace

Result<std::optional<StoredSteps>> StoredSession::recall() {
  const auto head = items_.recall(std::string(head_name));
  if (!head) return std::optional<StoredSteps>();
  auto steps = read(*head);
  if (!steps) {
    // Also resets what read had already set before it failed, such as next_measurement_ and
    // kept_chunks_.
    forget();
    return steps.failure();
  }
  return std::optional<StoredSteps>(std::move(*steps));
}

Result<StoredSteps> StoredSession::read(std::string_view head) {
  // The first format holds all its keys in the head. No chunk or kept key is counted for it, so a
  // later keep writes the keys out as chunks.
  if (head.starts_with(first_format)) {
    TRY_ASSIGN(inputs, parse_inputs(head.substr(first_format.size())));
    StoredSteps steps;
    steps.parts.push_back({std::move(*inputs), false, nullptr});
    return steps;
  }
  if (!head.starts_with(format)) return Failure{"not a session of this page"};
  head.remove_prefix(format.size());
  const auto keys = numbers_line(head, "keys", 1);
  const auto undos = numbers_line(head, "undo", 1);
  if (!keys || !undos) return Failure{"its head is damaged"};
  std::vector<Range> blocks;
  while (!head.empty()) {
    // The measurement behind the block is its third number, if one was kept.
    auto block = numbers_line(head, "block", 3);
    if (!block) block = numbers_line(head, "block", 2);
    const std::size_t start = block ? (*block)[0] : 0;
    const std::size_t count = block ? (*block)[1] : 0;
    const std::size_t measurement = block && block->size() == 3 ? (*block)[2] : 0;
    // Blocks must be in order, not overlap, and lie within the keys. Checking count first keeps
    // the subtraction from wrapping: with 20 keys, a block at 15 of 6 keys is refused since 15 >
    // 14. A measurement number below INT_MAX leaves room for the one after it.
    if (!block || count == 0 || start < (blocks.empty() ? 0 : blocks.back().end) ||
        count > (*keys)[0] || start > (*keys)[0] - count ||
        (block->size() == 3 && (measurement == 0 || measurement >= INT_MAX)))
      return Failure{"its head is damaged"};
    blocks.push_back({start, start + count, static_cast<int>(measurement)});
    // Forgotten with the rest if the session is damaged.
    next_measurement_ = std::max(next_measurement_, blocks.back().measurement + 1);
  }
  std::vector<platform::Key> all;
  const std::size_t chunks = chunks_for((*keys)[0]);
  // Forgotten with the rest if one of them is damaged.
  kept_chunks_ = chunks;
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    const auto text = items_.recall(chunk_name(chunk));
    if (!text) return Failure{"a part of it is missing"};
    TRY_ASSIGN(part, parse_key_notation(*text));
    // Every chunk but the last must be full; the last holds the remainder.
    const std::size_t expected = std::min(chunk_keys, (*keys)[0] - chunk * chunk_keys);
    if (part->size() != expected) return Failure{"a part of it is damaged"};
    all.insert(all.end(), part->begin(), part->end());
  }
  // Runs of the user's keys between the blocks, then the undos.
  StoredSteps steps;
  std::size_t at = 0;
  const auto run = [&](std::size_t end, bool block, std::shared_ptr<const LoadSource> source) {
    // An empty run adds no part. With 10 keys and a block from 3 to 7, the parts are keys 0 to 2,
    // 3 to 6 and 7 to 9.
    if (end > at)
      steps.parts.push_back({{all.begin() + at, all.begin() + end}, block, std::move(source)});
    at = end;
  };
  for (Range& block : blocks) {
    run(block.start, false, nullptr);
    run(block.end, true, read_measurement(block, steps));
  }
  run(all.size(), false, nullptr);
  // The head's undo count is the timeline's redo steps: the keys are replayed in full, then undone
  // that many times, which leaves those steps to redo.
  if ((*undos)[0] > 0)
    steps.parts.push_back({std::vector<Input>((*undos)[0], Input(Step::undo)), false, nullptr});
  // Set only once everything has been read, so that the next keep can leave the unchanged chunks
  // alone.
  kept_keys_ = all.size();
  blocks_ = std::move(blocks);
  return steps;
}

// The measurement behind `block`, read back whole; or, with a note of why
// not, nothing, and it is forgotten.
std::shared_ptr<const LoadSource> StoredSession::read_measurement(Range& block,
                                                                  StoredSteps& steps) {
  if (block.measurement == 0) return nullptr;
  const std::string name = stored_measurement_name(block.measurement);
  const auto item = items_.recall(name);
  auto file = item ? read_stored_measurement(*item, block.measurement)
                   : Result<LoadSource>(Failure{"it is missing"});
  if (!file) {
    steps.dropped.push_back(name + ": " + file.error());
  } else if (auto source = measurement_source(std::move(*file))) {
    return std::move(*source);
  } else {
    steps.dropped.push_back(source.error());
  }
  // Clears the number in the range as well, so the next head no longer names the item. The block's
  // keys are still replayed.
  forget_measurement(block.measurement);
  return nullptr;
}

bool StoredSession::write_chunk(const std::vector<platform::Key>& keys, std::size_t chunk) {
  std::string text;
  // A chunk is written whole even if only its last key changed.
  const std::size_t end = std::min(keys.size(), (chunk + 1) * chunk_keys);
  for (std::size_t k = chunk * chunk_keys; k < end; ++k) text += key_to_notation(keys[k]);
  return items_.keep(chunk_name(chunk), text);
}

void StoredSession::note_blocks(const Timeline& timeline, std::size_t from) {
  // Blocks that start at or after the first changed key are dropped with their measurements and
  // noted afresh below. One that straddles it is cut there: with a block from 10 to 20 and a
  // change at 15, it ends at 15 and grows again only if key 15 still belongs to it.
  while (!blocks_.empty() && blocks_.back().start >= from) {
    forget_measurement(blocks_.back().measurement);
    blocks_.pop_back();
  }
  if (!blocks_.empty() && blocks_.back().end > from) blocks_.back().end = from;
  for (std::size_t k = from; k < timeline.size(); ++k) {
    const Timeline::Block block = timeline.block_of(k);
    if (block == 0) continue;
    // A key of the block before it, kept on from an earlier call.
    if (k > 0 && timeline.block_of(k - 1) == block && !blocks_.empty() && blocks_.back().end == k)
      ++blocks_.back().end;
    else
      blocks_.push_back({k, k + 1, keep_measurement(timeline.measurement(block))});
  }
}

// Hands the name over once; the next call gets an empty string unless another measurement was
// refused.
std::string StoredSession::take_refused_measurement() {
  return std::exchange(refused_measurement_, {});
}

// The item of the measurement behind a block, kept now; 0 when there is
// none, or the storage refused it (or it is too large to offer).
int StoredSession::keep_measurement(const std::shared_ptr<const LoadSource>& source) {
  if (!source) return 0;
  const int n = next_measurement_;
  // A refusal here costs only the measurement: its block is still kept, with number 0, and the
  // number is left for the next one.
  if (source->text.size() > stored_measurement_most ||
      !items_.keep(stored_measurement_name(n), stored_measurement(n, *source))) {
    refused_measurement_ = source->name;
    return 0;
  }
  ++next_measurement_;
  return n;
}

// Takes the number by reference and zeroes it, so the caller's range can't go on naming a removed
// item.
void StoredSession::forget_measurement(int& measurement) {
  if (measurement != 0) items_.forget(stored_measurement_name(measurement));
  measurement = 0;
}

std::string StoredSession::head_text(std::size_t keys, std::size_t undos) const {
  std::string text(format);
  text += "keys " + std::to_string(keys) + "\nundo " + std::to_string(undos) + "\n";
  for (const Range& block : blocks_) {
    text += "block " + std::to_string(block.start) + " " + std::to_string(block.end - block.start);
    if (block.measurement != 0) text += " " + std::to_string(block.measurement);
    text += "\n";
  }
  return text;
}

bool StoredSession::keep(const Timeline& timeline, std::size_t unchanged_keys) {
  if (refused_) return false;
  const std::vector<platform::Key>& keys = timeline.keys();
  // Keys before this point are both stored and unchanged.
  const std::size_t from = std::min(kept_keys_, unchanged_keys);
  const std::size_t chunks = chunks_for(keys.size());
  bool kept = true;
  // True when keys were added, changed or cut off. Otherwise the head alone is rewritten, as when
  // only the redo steps differ.
  if (from < keys.size() || keys.size() < kept_keys_) {
    for (std::size_t chunk = from / chunk_keys; kept && chunk < chunks; ++chunk)
      kept = write_chunk(keys, chunk);
    note_blocks(timeline, from);
  }
  // The head follows the chunks it counts, and is skipped if one of them was refused.
  kept = kept && items_.keep(std::string(head_name), head_text(keys.size(), timeline.redo_steps()));
  if (!kept) {
    forget();
    refused_ = true;
    return false;
  }
  // Chunks past the new end go only after the new head, which no longer counts them, is stored.
  for (std::size_t chunk = chunks; chunk < kept_chunks_; ++chunk) items_.forget(chunk_name(chunk));
  kept_keys_ = keys.size();
  kept_chunks_ = chunks;
  return true;
}

void StoredSession::forget() {
  // Without a head, recall finds no session, whatever else is still there.
  items_.forget(std::string(head_name));
  // Every chunk there is, whatever the head said.
  for (std::size_t chunk = 0; chunk < kept_chunks_ || items_.recall(chunk_name(chunk)); ++chunk)
    items_.forget(chunk_name(chunk));
  // Numbers may have gaps where measurements were dropped, so the loop runs through the highest
  // number given out before it stops at a missing item.
  for (int n = 1; n < next_measurement_ || items_.recall(stored_measurement_name(n)); ++n)
    items_.forget(stored_measurement_name(n));
  kept_keys_ = 0;
  kept_chunks_ = 0;
  blocks_.clear();
  next_measurement_ = 1;
}

}  // namespace host
