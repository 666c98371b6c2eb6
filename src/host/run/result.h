// A value, or the one-line message that says why there is none: what the
// host's readers, writers and parsers hand back instead of throwing.
// Result<void> is the same for work that gives no value.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace host {

struct Failure {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : content_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return content_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& operator*() const& { return std::get<0>(content_); }
  T& operator*() & { return std::get<0>(content_); }
  T&& operator*() && { return std::get<0>(std::move(content_)); }
  const T* operator->() const { return &std::get<0>(content_); }
  T* operator->() { return &std::get<0>(content_); }

  // The message; only when there is no value.
  const std::string& error() const { return std::get<1>(content_).message; }

 private:
  std::variant<T, Failure> content_;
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
