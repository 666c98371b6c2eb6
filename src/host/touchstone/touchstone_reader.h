// The reader behind read_touchstone: the header's keywords and option line
// (touchstone_header.cpp), then the data (touchstone.cpp) and HFSS's port
// impedances (touchstone_port_impedance.cpp), line by line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/network/reflection.h"
#include "host/touchstone/matrix_layout.h"
#include "host/touchstone/touchstone.h"
#include "host/touchstone/touchstone_lexer.h"
#include "host/touchstone/touchstone_words.h"

namespace host::touchstone {

class Reader {
 public:
  // `size`: of the whole text, where known, else 0 (the lists are then
  // not reserved ahead).
  Reader(std::string_view name, int port, std::size_t size);

  // The text a run of whole lines at a time, the runs joined by newlines
  // (see FileLines), then its end. False with the message in `error`.
  bool take(std::string_view lines);
  bool finish();

  PortReflection result;
  std::string error;

 private:
  bool fail(std::uint64_t line, const std::string& what);
  std::string port_words() const;

  // touchstone_header.cpp
  bool keyword(const TouchstoneLine& line);
  bool keyword_value(Keyword keyword, std::string_view rest, std::string_view shown);
  bool reference(std::string_view rest);
  bool more_references(std::string_view part);
  bool references_missing();
  bool option_line(std::string_view content);

  // touchstone.cpp
  bool prepare_layout();
  bool data_line(std::string_view content);
  // The numbers of a data line, as `read_number` reads each, and what they are.
  struct LineNumbers {
    std::uint64_t count = 0;
    double lead = 0;  // the first: the frequency, where a frequency begins
    double first;     // those at S_NN's place, or as they were
    double second;
  };
  template <typename Read>
  bool line_numbers(const char*& p, const char* end, Read read_number, LineNumbers& numbers) const;
  bool data_numbers(std::uint64_t count, double lead);
  bool not_a_number(std::string_view rest);
  bool complete_frequency();
  bool impedance_data(Complex value, Complex& gamma);
  bool short_frequency();
  void reserve_for_rest();

  // touchstone_plain_lines.cpp
  bool plain_lines() const {
    return layout_ready_ && !noise_ && !information_ && !ended_ && !references_open_ &&
           impedance_line_ == 0;
  }
  bool plain_data_lines();

  // touchstone_port_impedance.cpp
  bool port_impedance(std::string_view numbers);
  bool more_port_impedance(std::string_view numbers);
  bool port_impedances_so_far();
  bool data_begun() const { return !result.frequency_hz.empty() || filled_ > 0; }

  std::string_view name_;
  int port_;
  std::size_t size_;
  std::string_view text_;  // the run of lines being read
  std::size_t base_ = 0;   // where it starts in the whole text
  std::uint64_t next_line_ = 1;
  TouchstoneLexer lexer_{{}};
  TouchstoneLine line_;

  // The header.
  int version_ = 1;
  std::uint64_t option_line_ = 0;  // 0 before the option line
  double unit_hz_ = 1e9;           // the format's defaults: GHz S MA R 50
  Parameter parameter_ = Parameter::s;
  Format format_ = Format::ma;
  double resistance_ = 50;
  int ports_;
  std::uint64_t ports_line_ = 0;
  std::uint64_t reference_line_ = 0;
  bool references_open_ = false;  // the lines below [Reference] give more
  Matrix matrix_ = Matrix::full;
  std::vector<double> references_;
  long long declared_frequencies_ = -1;
  std::uint64_t declared_line_ = 0;
  std::array<std::uint64_t, static_cast<std::size_t>(Keyword::end) + 1> keyword_lines_{};
  bool noise_ = false;        // in the noise data, which is skipped
  bool information_ = false;  // between [Begin Information] and [End Information]
  bool ended_ = false;        // [End] seen

  // The data.
  bool layout_ready_ = false;
  MatrixLayout layout_{};
  std::uint64_t filled_ = 0;  // numbers of the frequency being read
  std::uint64_t frequency_line_ = 0;
  std::size_t frequency_offset_ = 0;  // where that frequency's first line starts, in the text
  std::size_t line_start_ = 0;        // where the present line starts, in the text
  bool reserved_ = false;
  double frequency_ = 0;
  double first_number_ = 0;
  double second_number_ = 0;

  // A "! Port Impedance" comment of the last frequency, while its numbers
  // go on over the comment lines below it.
  std::uint64_t impedance_line_ = 0;  // 0 when none is being read
  std::uint64_t impedance_numbers_ = 0;
  double impedance_real_ = 0;
  double impedance_imag_ = 0;
};

// From `p` to `end` or the newline, blanks between: each number read by
// `read_number` (a decimal reader of decimal_number.h) and followed by a blank,
// the newline or the end. False with `p` at a word that is not such a
// number; true with `p` at the end of the line.
template <typename Read>
bool Reader::line_numbers(const char*& p, const char* end, Read read_number,
                          LineNumbers& numbers) const {
  while (p != end && is_blank(*p)) ++p;
  while (p != end && *p != '\n') {
    double value = 0;
    const char* const after = read_number(p, end, value);
    if (!after || (after != end && *after != '\n' && !is_blank(*after))) [[unlikely]]
      return false;
    const std::uint64_t at = filled_ + numbers.count;
    if (numbers.count == 0) numbers.lead = value;
    if (at == layout_.first) numbers.first = value;
    if (at == layout_.first + 1) numbers.second = value;
    ++numbers.count;
    p = after;
    while (p != end && is_blank(*p)) ++p;
  }
  return true;
}

// The N of a name ending in .sNp (any case), or 0.
int ports_from_name(std::string_view name);

// The numbers of a "! Port Impedance" comment, or nothing for another.
std::optional<std::string_view> port_impedance_numbers(std::string_view comment);

// A number as a message shows it.
std::string number_text(double value);
// "1 port", "3 numbers".
std::string count_text(std::uint64_t n, const char* one, const char* many);

}  // namespace host::touchstone
