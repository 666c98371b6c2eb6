// Texts of the design's files put together from a pattern: each '@' of it
// is replaced by the next piece, a text or a number, written straight into
// the file's text. One call instead of a chain of `+`, whose temporary
// strings (and the code to make and free each) were most of the writers.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

struct Piece {
  enum class Form : unsigned char { text, whole, real };
  Piece(const char* words) : text(words) {}
  Piece(std::string_view words) : text(words) {}
  Piece(const std::string& words) : text(words) {}
  template <std::integral Whole>
  Piece(Whole n) : whole(static_cast<long long>(n)), form(Form::whole) {}
  Piece(double value) : real(value), form(Form::real) {}
  // A float's shortest text is another than its double's: shortest_text.
  Piece(float) = delete;
  std::string_view text;
  long long whole = 0;
  double real = 0;
  Form form = Form::text;
};

// How a real number is written: as its shortest text (shortest_text.h), or
// to a tenth ("%.1f"), as the plot's coordinates are.
enum class RealForm { shortest, tenths };

// `pattern` with its '@'s replaced by `pieces`, in their order, appended to
// `text`.
void put(std::string& text, std::string_view pattern, std::initializer_list<Piece> pieces,
         RealForm reals = RealForm::shortest);

}  // namespace host
