// The port impedance of each frequency, from the "! Port Impedance"
// comments HFSS writes after it: the reference of that frequency's data.
#include <cmath>
#include <string>

#include "host/text/decimal_number.h"
#include "host/touchstone/touchstone_reader.h"

namespace host::touchstone {
namespace {

std::string complex_text(std::complex<double> value) {
  return number_text(value.real()) + (std::signbit(value.imag()) ? "-" : "+") +
         number_text(std::fabs(value.imag())) + "j";
}

}  // namespace

// The numbers of a "! Port Impedance" comment, as HFSS writes them after
// each frequency (the first may touch the words), or nothing for another
// comment.
// DELIBERATE: read in any file, where scikit-rf reads them only in one
// that says it comes from HFSS.
std::optional<std::string_view> port_impedance_numbers(std::string_view comment) {
  constexpr std::string_view words = "port impedance";
  while (!comment.empty() && is_blank(comment.front())) comment.remove_prefix(1);
  if (comment.size() < words.size() || !same_words(comment.substr(0, words.size()), words))
    return std::nullopt;
  return comment.substr(words.size());
}

bool Reader::port_impedance(std::string_view numbers) {
  const std::uint64_t at = line_.number;
  const std::string what = "\"! Port Impedance\" ";
  if (result.frequency_hz.empty() || filled_ > 0)
    return fail(at, what + "stands after the numbers of a frequency, not " +
                        (filled_ > 0 ? "among them" : "before the first"));
  if (parameter_ != Parameter::s)
    return fail(
        at, what + "goes with S data, not " + (parameter_ == Parameter::z ? "Z" : "Y") + " data");
  const std::size_t given = result.port_impedance_ohm.size();
  if (given == result.frequency_hz.size())
    return fail(
        at, "a second " + what + "for the frequency of line " + std::to_string(result.line.back()));
  if (given + 1 < result.frequency_hz.size())
    return fail(at, what + "for the frequency of line " + std::to_string(result.line.back()) +
                        ", but none for that of line " + std::to_string(result.line[given]));
  impedance_line_ = at;
  impedance_numbers_ = 0;
  return more_port_impedance(numbers);
}

// The numbers on one line of a port impedance comment; more than four
// ports take more lines. An empty `numbers` ends it too soon.
bool Reader::more_port_impedance(std::string_view numbers) {
  const std::uint64_t need = 2 * static_cast<std::uint64_t>(ports_);
  const std::uint64_t real_at = 2 * static_cast<std::uint64_t>(port_ - 1);
  const auto too_few = [&] {
    return fail(impedance_line_, "\"! Port Impedance\" gives " +
                                     std::to_string(impedance_numbers_) + " of the " +
                                     std::to_string(need) + " numbers of " + port_words());
  };
  if (numbers.empty()) return too_few();
  for (std::string_view token = next_token(numbers); !token.empty(); token = next_token(numbers)) {
    const auto value = read_decimal(token);
    if (!value)
      return fail(line_.number, "port impedance " + quoted_token(token) + " is not a number");
    if (impedance_numbers_ == need)
      return fail(line_.number, "\"! Port Impedance\" gives more than the " + std::to_string(need) +
                                    " numbers of " + port_words());
    if (impedance_numbers_ == real_at) impedance_real_ = *value;
    if (impedance_numbers_ == real_at + 1) impedance_imag_ = *value;
    ++impedance_numbers_;
  }
  if (impedance_numbers_ < need) {
    // HFSS goes on over the comment lines below.
    return true;
  }
  const Complex z0(impedance_real_, impedance_imag_);
  // DELIBERATE: a port without resistance is refused; scikit-rf adds a
  // micro-ohm and gives R = 1e-6, X = -Im Z0 whatever the reflection.
  if (!(z0.real() > 0))
    return fail(impedance_line_, "port impedance " + complex_text(z0) + " ohm of port " +
                                     std::to_string(port_) +
                                     " has no resistance: no impedance follows from a "
                                     "reflection against it");
  result.port_impedance_ohm.push_back(z0);
  impedance_line_ = 0;
  return true;
}

// Every frequency but the last just read has its port impedance.
bool Reader::port_impedances_so_far() {
  const std::size_t given = result.port_impedance_ohm.size();
  if (given + 1 < result.frequency_hz.size())
    return fail(result.line[given],
                "this frequency has no \"! Port Impedance\", as those before it have");
  return true;
}

}  // namespace host::touchstone
