// Where a file's text goes while it is made: held whole (the page's
// downloads, a test), or handed on in pieces of about `bound` bytes to a
// file being written, so that a file of a million points never stands
// whole in memory. Writers append rows to text() and call row_done().
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace host {

class TextSink {
 public:
  // False stops the handing on: the file failed.
  using Drain = std::function<bool(std::string_view)>;
  TextSink() = default;
  TextSink(std::size_t bound, Drain drain) : bound_(bound), drain_(std::move(drain)) {
    held_.reserve(bound + bound / 4);
  }

  std::string& text() { return held_; }
  void row_done() {
    if (drain_ && held_.size() >= bound_) hand_on();
  }
  // Hands on what is held; false when the file failed, now or before.
  bool finish() {
    if (drain_ && !held_.empty()) hand_on();
    return ok_;
  }
  // Every byte made so far, handed on or held.
  std::size_t size() const { return handed_ + held_.size(); }
  bool holds_all() const { return !drain_; }

 private:
  void hand_on() {
    if (ok_) ok_ = drain_(held_);
    handed_ += held_.size();
    held_.clear();
  }

  std::size_t bound_ = 0;
  Drain drain_;
  std::string held_;
  std::size_t handed_ = 0;
  bool ok_ = true;
};

}  // namespace host
