// The lines, comments and tokens of a Touchstone file, in one pass over its
// bytes. Nothing here knows what a keyword or a number means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

struct TouchstoneLine {
  std::string_view content;  // before the first '!', without the blanks around it
  std::string_view comment;  // after the first '!'
  bool has_comment = false;
  std::uint64_t number = 0;  // 1 for the first line
};

class TouchstoneLexer {
 public:
  // `first_line` is the number of the text's first line. A UTF-8
  // byte-order mark at the start of line 1 (some Windows programs write
  // one) is no part of the text.
  explicit TouchstoneLexer(std::string_view text, std::uint64_t first_line = 1);

  // The next line, or false after the last.
  bool next(TouchstoneLine& line);

  // Where in the text the next line starts, and its number.
  std::size_t offset() const { return at_; }
  std::uint64_t next_number() const { return number_; }

  // Passes the next line, of `length` bytes before its newline (or the
  // end), read by the caller itself; its number.
  std::uint64_t pass(std::size_t length) {
    at_ += length + 1;
    return number_++;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;  // past the end once the last line is taken
  std::uint64_t number_;
};

// Space, tab and the other blanks (a carriage return among them).
constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text);

// Splits off the first blank-separated token of `text`; empty at the end.
std::string_view next_token(std::string_view& text);

// `text` is `words` (lower case, single blanks) in any case and with any
// runs of blanks between its words.
bool same_words(std::string_view text, std::string_view words);

// A token as a message shows it, in quotes: control and non-ASCII bytes
// escaped, a long token cut short.
std::string quoted_token(std::string_view token);

}  // namespace host
