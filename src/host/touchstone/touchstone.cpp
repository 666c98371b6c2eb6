// The data of a Touchstone file, and the reading as a whole: the lines go
// to the header (touchstone_header.cpp) or here, one frequency at a time.
#include "host/touchstone/touchstone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/network/reflection.h"
#include "host/os/large_memory.h"
#include "host/os/whole_file.h"
#include "host/text/decimal_number.h"
#include "host/touchstone/touchstone_reader.h"

namespace host::touchstone {
namespace {

// Large pages under a list's reserved room: a million frequencies fill 32 MB.
template <typename T>
void large_pages(const std::vector<T>& list) {
  advise_large_pages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace

Reader::Reader(std::string_view name, int port, std::size_t size)
    : name_(name), port_(port), size_(size), ports_(ports_from_name(name)) {}

bool Reader::fail(std::uint64_t line, const std::string& what) {
  error = std::string(name_) + ":";
  if (line > 0) error += std::to_string(line) + ":";
  error += " " + what;
  return false;
}

std::string Reader::port_words() const { return count_text(ports_, "port", "ports"); }

bool Reader::take(std::string_view lines) {
  text_ = lines;
  lexer_ = TouchstoneLexer(lines, next_line_);
  for (;;) {
    // Most lines of a measurement, without the lexer.
    if (plain_lines() && !plain_data_lines()) return false;
    line_start_ = base_ + lexer_.offset();
    if (!lexer_.next(line_)) break;
    const std::string_view content = line_.content;
    if (references_open_) {
      if (!content.empty() && (content[0] == '[' || content[0] == '#')) return references_missing();
      if (!more_references(content)) return false;
      continue;
    }
    if (impedance_line_ != 0) {
      if (!content.empty() || !line_.has_comment) return more_port_impedance({});
      if (!more_port_impedance(line_.comment)) return false;
      continue;
    }
    const bool keyword_line = !content.empty() && content[0] == '[';
    if (information_ || ended_) {
      // Only [End Information] ends the information, which says anything;
      // after [End] there may be information, and nothing else.
      const std::string_view inside = keyword_line ? content.substr(1, content.find(']') - 1) : "";
      if (information_ ? same_words(inside, "end information")
                       : same_words(inside, "begin information")) {
        if (!keyword(line_)) return false;
      } else if (!information_ && !content.empty()) {
        return fail(line_.number, "text after the [End] of line " +
                                      std::to_string(keyword_lines_[std::size_t(Keyword::end)]));
      }
      continue;
    }
    if (!content.empty()) {
      const bool ok = keyword_line        ? keyword(line_)
                      : content[0] == '#' ? option_line(content)
                      : noise_            ? true
                                          : data_line(content);
      if (!ok) return false;
    }
    if (line_.has_comment && !noise_)
      if (const auto numbers = port_impedance_numbers(line_.comment))
        if (!port_impedance(*numbers)) return false;
  }
  base_ += lines.size() + 1;
  next_line_ = lexer_.next_number();
  return true;
}

bool Reader::prepare_layout() {
  if (ports_ < 1)
    return fail(line_.number,
                "the number of ports is unknown: no [Number of Ports], and the name "
                "does not end in .sNp");
  if (port_ < 1 || port_ > ports_)
    return fail(ports_line_,
                "there is no port " + std::to_string(port_) + ": the file has " + port_words());
  if (parameter_ == Parameter::g || parameter_ == Parameter::h)
    return fail(option_line_,
                "hybrid (G or H) parameters give no reflection; S, Z or Y can be read");
  if (parameter_ != Parameter::s && ports_ > 1)
    return fail(option_line_, std::string(parameter_ == Parameter::z ? "Z" : "Y") + " data of " +
                                  port_words() + ": Z and Y data are read for one port only");
  layout_ =
      matrix_layout(matrix_, static_cast<std::uint64_t>(ports_), static_cast<std::uint64_t>(port_));
  result.reference_ohm = references_.empty() ? resistance_ : references_[port_ - 1];
  result.port = port_;
  result.port_count = ports_;
  layout_ready_ = true;
  return true;
}

bool Reader::data_line(std::string_view content) {
  if (version_ == 2 && keyword_lines_[std::size_t(Keyword::network_data)] == 0)
    return fail(line_.number, "data before [Network Data]");
  if (!layout_ready_ && !prepare_layout()) return false;
  // One pass over the numbers: the first may be a frequency, and those at
  // S_NN's place are kept; which they are follows from their count.
  const char* p = content.data();
  const char* const end = p + content.size();
  LineNumbers numbers{0, 0, first_number_, second_number_};
  if (!line_numbers(p, end, read_decimal_prefix, numbers))
    return not_a_number({p, static_cast<std::size_t>(end - p)});
  first_number_ = numbers.first;
  second_number_ = numbers.second;
  return data_numbers(numbers.count, numbers.lead);
}

// What the `count` numbers of a data line, `lead` the first, do.
bool Reader::data_numbers(std::uint64_t count, double lead) {
  const std::uint64_t per_frequency_numbers = layout_.per_frequency - 1;

  if (filled_ == 0) {
    if (count % 2 == 0)
      return fail(line_.number, count_text(count - 1, "number", "numbers") +
                                    " after the frequency: they come in pairs");
    const double frequency = lead * unit_hz_;
    if (!std::isfinite(frequency))
      return fail(line_.number, "frequency " + number_text(lead) + " is out of range");
    // DELIBERATE: rising from the first, which must be above zero: no load
    // stands at DC or below (--at refuses them too), so a simulator's DC
    // point is refused rather than taken quietly.
    if (result.frequency_hz.empty() && !(frequency > 0))
      return fail(line_.number, "frequency " + number_text(lead) + " is not above zero");
    if (!result.frequency_hz.empty() && !(frequency > result.frequency_hz.back())) {
      // Version 1 two-port noise data starts at a frequency that does not
      // increase, with five numbers to a line.
      if (version_ == 1 && ports_ == 2 && count == 5) {
        noise_ = true;
        return true;
      }
      return fail(line_.number, "frequency " + number_text(lead) + " is not above the " +
                                    number_text(result.frequency_hz.back() / unit_hz_) +
                                    " of line " + std::to_string(result.line.back()));
    }
    if (count > layout_.per_frequency)
      return fail(line_.number, count_text(count - 1, "number", "numbers") +
                                    " after the frequency, more than the " +
                                    std::to_string(per_frequency_numbers) + " of " + port_words());
    frequency_ = frequency;
    frequency_line_ = line_.number;
    frequency_offset_ = line_start_;
  } else {
    // Pairs continue a frequency; an odd count starts the next one.
    if (count % 2 == 1) return short_frequency();
    if (filled_ + count > layout_.per_frequency)
      return fail(line_.number, "this line takes the frequency of line " +
                                    std::to_string(frequency_line_) + " past the " +
                                    std::to_string(per_frequency_numbers) + " numbers of " +
                                    port_words());
  }
  filled_ += count;
  return filled_ == layout_.per_frequency ? complete_frequency() : true;
}

// The lines below are kept short: they run once a frequency, the
// messages out of their way.
bool Reader::not_a_number(std::string_view rest) {
  return fail(line_.number, quoted_token(rest.substr(0, rest.find_first_of(" \t\r\v\f"))) +
                                " is not a number" +
                                (data_begun() ? "" : " (is this a Touchstone file?)"));
}

bool Reader::complete_frequency() {
  filled_ = 0;
  Complex value(first_number_, second_number_);  // RI: finite as read
  if (format_ != Format::ri) [[unlikely]] {
    const double magnitude =
        format_ == Format::ma ? first_number_ : std::pow(10.0, first_number_ / 20);
    const double angle = second_number_ * (std::numbers::pi / 180);
    value = {magnitude * std::cos(angle), magnitude * std::sin(angle)};
    if (!std::isfinite(value.real()) || !std::isfinite(value.imag()))
      return fail(frequency_line_, s_parameter_name(port_, port_) + " is out of range");
  }
  Complex gamma = value;
  if (parameter_ != Parameter::s) [[unlikely]] {
    if (!impedance_data(value, gamma)) return false;
  }
  result.frequency_hz.push_back(frequency_);
  result.gamma.push_back(gamma);
  result.line.push_back(frequency_line_);
  if (!reserved_) [[unlikely]]
    reserve_for_rest();
  if (!result.port_impedance_ohm.empty()) [[unlikely]]
    return port_impedances_so_far();
  return true;
}

// Z and Y data: Γ against the reference, and the impedance as the file
// gives it, typed without a detour through Γ.
bool Reader::impedance_data(Complex value, Complex& gamma) {
  // Version 1 normalises Z and Y to R; version 2 gives ohm and siemens.
  const double reference = result.reference_ohm;
  const double scale = version_ == 1 ? 1.0 : reference;
  const bool z = parameter_ == Parameter::z;
  const auto reflection =
      z ? reflection_of_impedance(value, scale) : reflection_of_admittance(value, scale);
  if (!reflection) {
    const Complex normalised = z ? value / scale : value * scale;
    return fail(frequency_line_, normalised == -1.0 ? "an impedance of minus the reference "
                                                      "impedance has no reflection coefficient"
                                                    : "the value is out of range");
  }
  gamma = *reflection;
  result.impedance_ohm.push_back(z ? value * (reference / scale) : (reference / scale) / value);
  return true;
}

// After the first frequency: room for as many more as the rest of the
// text holds if they are as long, so that the lists grow without copies.
// Never more than a number of 8 bytes each would fill.
void Reader::reserve_for_rest() {
  reserved_ = true;
  const std::size_t at = base_ + lexer_.offset();
  const std::size_t rest = size_ - std::min(size_, at);
  const std::size_t first = std::max<std::size_t>(1, at - frequency_offset_);
  const std::size_t most = size_ / (8 * layout_.per_frequency);
  const std::size_t count = 1 + std::min(rest / first + rest / first / 4, most) + 16;
  result.frequency_hz.reserve(count);
  result.gamma.reserve(count);
  result.line.reserve(count);
  if (parameter_ != Parameter::s) result.impedance_ohm.reserve(count);
  large_pages(result.frequency_hz);
  large_pages(result.gamma);
  large_pages(result.line);
}

bool Reader::short_frequency() {
  return fail(frequency_line_, count_text(filled_ - 1, "number", "numbers") +
                                   " after the frequency, fewer than the " +
                                   std::to_string(layout_.per_frequency - 1) + " that " +
                                   port_words() + " need");
}

bool Reader::finish() {
  if (references_open_) return references_missing();
  if (filled_ > 0) return short_frequency();
  if (impedance_line_ != 0) return more_port_impedance({});
  if (result.frequency_hz.empty()) return fail(0, "no network data (is this a Touchstone file?)");
  const std::size_t given = result.port_impedance_ohm.size();
  if (given > 0 && given < result.frequency_hz.size())
    return fail(result.line[given],
                "this frequency has no \"! Port Impedance\", as those "
                "before it have");
  if (declared_frequencies_ >= 0 &&
      static_cast<std::size_t>(declared_frequencies_) != result.frequency_hz.size())
    return fail(declared_line_, "[Number of Frequencies] is " +
                                    std::to_string(declared_frequencies_) + ", the data has " +
                                    std::to_string(result.frequency_hz.size()));
  return true;
}

}  // namespace host::touchstone

namespace host {

Result<PortReflection> read_touchstone(std::string_view text, std::string_view name, int port) {
  touchstone::Reader reader(name, port, text.size());
  if (!reader.take(text) || !reader.finish()) return Failure{std::move(reader.error)};
  return std::move(reader.result);
}

Result<PortReflection> read_touchstone_file(const std::string& path, int port, int stop_fd,
                                            std::string* text) {
  auto file = FileLines::open(path, stop_fd);
  if (!file) return Failure{path + ": " + file.error()};
  touchstone::Reader reader(path, port, file->size());
  if (text) text->reserve(file->size());
  std::string_view lines;
  for (bool first = true;; first = false) {
    const auto more = file->next(lines);
    if (!more) return Failure{path + ": " + more.error()};
    if (!*more) break;
    if (text) {
      if (!first) text->push_back('\n');
      text->append(lines);
    }
    if (!reader.take(lines)) return Failure{std::move(reader.error)};
  }
  if (!reader.finish()) return Failure{std::move(reader.error)};
  return std::move(reader.result);
}

}  // namespace host
