// The data lines of a measurement as analysers write them, read in one
// pass: blanks and numbers that the plain decimal reader takes, up to the
// newline. Any other line, and any line of the header, is the lexer's.
#include "host/files/decimal_number.h"
#include "host/files/touchstone_reader.h"

namespace host::touchstone {

// Not taken, with nothing changed, for a line that the lexer and data_line
// are to read: a comment, a keyword, an empty line, a number of another
// form.
Reader::Plain Reader::plain_data_line() {
  const std::size_t offset = lexer_.offset();
  if (offset >= text_.size()) return Plain::not_taken;
  const char* const begin = text_.data() + offset;
  const char* const end = text_.data() + text_.size();
  const char* p = begin;
  LineNumbers numbers{0, 0, first_number_, second_number_};
  if (!line_numbers(p, end, read_plain_decimal, numbers) || numbers.count == 0)
    return Plain::not_taken;
  line_.number = lexer_.pass(static_cast<std::size_t>(p - begin));
  first_number_ = numbers.first;
  second_number_ = numbers.second;
  return data_numbers(numbers.count, numbers.lead) ? Plain::read : Plain::failed;
}

}  // namespace host::touchstone
