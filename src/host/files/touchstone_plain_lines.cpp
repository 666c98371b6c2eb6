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
  while (p != end && is_blank(*p)) ++p;
  std::uint64_t count = 0;
  double lead = 0;
  double first_number = first_number_;
  double second_number = second_number_;
  std::uint64_t at = filled_;
  while (p != end && *p != '\n') {
    double value = 0;
    const char* const after = read_plain_decimal(p, end, value);
    if (!after || (after != end && *after != '\n' && !is_blank(*after))) return Plain::not_taken;
    if (count == 0) lead = value;
    if (at == layout_.first) first_number = value;
    if (at == layout_.first + 1) second_number = value;
    ++count;
    ++at;
    p = after;
    while (p != end && is_blank(*p)) ++p;
  }
  if (count == 0) return Plain::not_taken;
  line_.number = lexer_.pass(static_cast<std::size_t>(p - begin));
  first_number_ = first_number;
  second_number_ = second_number;
  return data_numbers(count, lead) ? Plain::read : Plain::failed;
}

}  // namespace host::touchstone
