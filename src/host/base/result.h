// A value, or the one-line message that says why there is none: what the
// host's readers, writers and parsers hand back instead of throwing.
// Result<void> is the same for work that gives no value.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace host {

struct Failure {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  const T& operator*() const& { return value_.value(); }
  T& operator*() & { return value_.value(); }
  T&& operator*() && { return std::move(value_).value(); }
  const T* operator->() const { return &value_.value(); }
  T* operator->() { return &value_.value(); }

  // The message; only when there is no value.
  const std::string& error() const { return failure_.message; }

 private:
  // Not a variant: its visits and checks made a table and a set of
  // functions for every T in the page.
  std::optional<T> value_;
  Failure failure_;
};

// Done (`return {};`), or the message that says why not.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool ok() const { return !failure_; }
  explicit operator bool() const { return ok(); }

  // The message; only when it failed.
  const std::string& error() const { return failure_->message; }

 private:
  std::optional<Failure> failure_;
};

}  // namespace host
