/*
 * Cuts a text into numbered lines, each split at its first "!" into content and comment, and gives
 * the helpers that take content apart into tokens, compare words and quote them in messages. The
 * lines and tokens are views into the caller's text, which has to outlive them. Position and line
 * number move on together, whether next() reads a line or the caller passes one it has read
 * itself.
 */
#include "host/touchstone/touchstone_lexer.h"

#include <cstdio>
#include <cstring>

namespace host {

TouchstoneLexer::TouchstoneLexer(std::string_view text, std::uint64_t first_line)
    : text_(text), number_(first_line) {
  if (first_line == 1 && text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

bool TouchstoneLexer::next(TouchstoneLine& line) {
  // Equality still yields a line: "a\n" gives "a" and then an empty line, and an empty text gives
  // one empty line. Taking the last line moves at_ one past the size.
  if (at_ > text_.size()) return false;
  const char* const start = text_.data() + at_;
  const std::size_t rest = text_.size() - at_;
  const auto* newline = static_cast<const char*>(std::memchr(start, '\n', rest));
  const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : rest;
  at_ += length + 1;
  // Within the line only: the data lines of a measurement are mostly read
  // without the lexer (touchstone_plain_lines.cpp), and a search of the
  // whole text would pass over all of them.
  const char* const bang = static_cast<const char*>(std::memchr(start, '!', length));
  const std::size_t content_length = bang ? static_cast<std::size_t>(bang - start) : length;
  line.content = trimmed({start, content_length});
  line.has_comment = bang != nullptr;
  line.comment =
      bang ? std::string_view(bang + 1, length - content_length - 1) : std::string_view();
  line.number = number_++;
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The blank after the token stays in `text` for the next call to skip. An empty token therefore
// means that only blanks were left.
std::string_view next_token(std::string_view& text) {
  std::size_t begin = 0;
  while (begin < text.size() && is_blank(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < text.size() && !is_blank(text[end])) ++end;
  const std::string_view token = text.substr(begin, end - begin);
  text.remove_prefix(end);
  return token;
}

bool same_words(std::string_view text, std::string_view words) {
  text = trimmed(text);
  std::size_t i = 0;
  for (const char want : words) {
    if (i == text.size()) return false;
    // One blank in `words` stands for a run of at least one in the text, so "port \t impedance"
    // matches "port impedance" but "portimpedance" does not.
    if (want == ' ') {
      if (!is_blank(text[i])) return false;
      while (i < text.size() && is_blank(text[i])) ++i;
      continue;
    }
    const char c = text[i++];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != want) return false;
  }
  return i == text.size();
}

std::string quoted_token(std::string_view token) {
  // Counts bytes of the token, not of the message: an escaped byte takes four characters. Quotes
  // and backslashes are escaped too, so the closing quote stays unmistakable.
  constexpr std::size_t longest = 24;
  std::string out = "\"";
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (i == longest) {
      out += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(token[i]);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  return out + "\"";
}

}  // namespace host
