// The data lines of a measurement as analysers write them, read in one
// pass: blanks and numbers that the plain decimal reader takes, up to the
// newline. Any other line, and any line of the header, is the lexer's.
#include "host/text/decimal_number.h"
#include "host/touchstone/touchstone_reader.h"

namespace host::touchstone {

// The plain data lines from here on, one after the other, up to the first
// line that the lexer and data_line are to read (a comment, a keyword, an
// empty line, a number of another form), left as it was. False for a line
// that is wrong.
bool Reader::plain_data_lines() {
  const char* const end = text_.data() + text_.size();
  while (plain_lines()) {
    const std::size_t offset = lexer_.offset();
    if (offset >= text_.size()) return true;
    const char* const begin = text_.data() + offset;
    const char* p = begin;
    LineNumbers numbers{0, 0, first_number_, second_number_};
    if (!line_numbers(p, end, read_plain_decimal, numbers) || numbers.count == 0) return true;
    line_start_ = base_ + offset;
    line_.number = lexer_.pass(static_cast<std::size_t>(p - begin));
    first_number_ = numbers.first;
    second_number_ = numbers.second;
    if (!data_numbers(numbers.count, numbers.lead)) return false;
  }
  return true;
}

}  // namespace host::touchstone
