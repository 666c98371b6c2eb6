// First in, first out, over one vector: what the keyboard buffer and the
// undo session's pending input ask of std::deque, whose every instance
// weighs a kilobyte or two of the page. What is taken is let go at once;
// the room is given back whenever the queue runs empty, or half of it has
// been taken.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class Queue {
 public:
  bool empty() const { return next_ == items_.size(); }
  const T& front() const { return items_[next_]; }
  void push_back(T item) { items_.push_back(std::move(item)); }
  void pop_front() {
    items_[next_++] = T();
    if (next_ == items_.size()) {
      clear();
    } else if (next_ >= 64 && 2 * next_ >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(next_));
      next_ = 0;
    }
  }
  void clear() {
    items_.clear();
    next_ = 0;
  }

 private:
  std::vector<T> items_;
  std::size_t next_ = 0;  // the front
};

}  // namespace platform
