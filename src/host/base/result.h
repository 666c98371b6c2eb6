// A value, or the error that says why there is none: what the host's
// readers, writers and parsers hand back instead of throwing. Result<void>
// is the same for work that gives no value.
//
// An error has a kind, so that a caller tells a stop signal from a full
// disk, or a bad file from a bad command line, by asking the error and not
// the world afterwards; it is made only through its named factories. TRY
// hands an error on to the caller:
//
//   Result<Table> read_table(const std::string& path) {
//     TRY_ASSIGN(text, read_whole_file(path));   // a Result<WholeFile>
//     TRY(check_header(*text));                  // a Result<void>
//     ...
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace host {

enum class ErrorKind : std::uint8_t {
  usage,      // the command line or the key script asks for what cannot be
  bad_input,  // a file or text the program read is not what it should be
  io,         // the system refused a read or a write (with its errno)
  stopped,    // a stop signal broke the work off
};

class [[nodiscard]] Error {
 public:
  static Error usage(std::string message) { return {ErrorKind::usage, std::move(message)}; }
  // `file` and `line` where known (0: no line), for a caller that names
  // them; the message says what is wrong, as it would be shown.
  static Error bad_input(std::string message, std::string file = {}, std::size_t line = 0) {
    Error error{ErrorKind::bad_input, std::move(message)};
    error.file_ = std::move(file);
    error.line_ = line;
    return error;
  }
  static Error io(std::string message, int error_number) {
    Error error{ErrorKind::io, std::move(message)};
    error.number_ = error_number;
    return error;
  }
  static Error stopped(std::string message, int signal) {
    Error error{ErrorKind::stopped, std::move(message)};
    error.number_ = signal;
    return error;
  }

  ErrorKind kind() const { return kind_; }
  const std::string& message() const { return message_; }
  const std::string& file() const { return file_; }
  std::size_t line() const { return line_; }
  int error_number() const { return kind_ == ErrorKind::io ? number_ : 0; }
  int signal() const { return kind_ == ErrorKind::stopped ? number_ : 0; }

 private:
  template <typename T>
  friend class Result;
  Error() = default;  // none yet: only a Result holds one
  Error(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  ErrorKind kind_ = ErrorKind::bad_input;
  std::string message_;
  std::string file_;
  std::size_t line_ = 0;
  int number_ = 0;  // errno or the signal
};

// The message-only form of an error, which code written before the kinds
// still makes: taken as bad input, whose message says what is wrong.
struct Failure {
  std::string message;
  operator Error() && { return Error::bad_input(std::move(message)); }  // NOLINT: the old form
  operator Error() const& { return Error::bad_input(message); }         // NOLINT: the old form
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error)) {}
  Result(Failure failure) : error_(std::move(failure)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  const T& operator*() const& { return value_.value(); }
  T& operator*() & { return value_.value(); }
  T&& operator*() && { return std::move(value_).value(); }
  const T* operator->() const { return &value_.value(); }
  T* operator->() { return &value_.value(); }

  // Why there is no value; only when there is none.
  const Error& failure() const& { return error_; }
  Error&& failure() && { return std::move(error_); }
  // Its message; empty when there is a value.
  const std::string& error() const { return error_.message(); }

 private:
  // Not a variant: its visits and checks made a table and a set of
  // functions for every T in the page. The error is empty beside a value.
  std::optional<T> value_;
  Error error_;
};

// Done (`return {};`), or the error that says why not.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : failed_(true), error_(std::move(error)) {}
  Result(Failure failure) : failed_(true), error_(std::move(failure)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }

  const Error& failure() const& { return error_; }
  Error&& failure() && { return std::move(error_); }
  // Its message; empty when it was done.
  const std::string& error() const { return error_.message(); }

 private:
  bool failed_ = false;
  Error error_;  // empty when done
};

}  // namespace host

// Hands the error of `expression` (a Result) on to the caller, a function
// that returns a Result of any type; the value, if any, is dropped.
#define TRY(expression)                                                                         \
  do {                                                                                          \
    if (auto try_result_ = (expression); !try_result_) return std::move(try_result_).failure(); \
  } while (false)

// Declares `name`, the Result of `expression`, or hands its error on; the
// value is *name. (Without statement expressions, which -Wpedantic
// refuses, a macro cannot stand for the value itself.)
#define TRY_ASSIGN(name, expression) \
  auto name = (expression);          \
  if (!name) return std::move(name).failure()
