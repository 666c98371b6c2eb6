/*
 * Reads one port's reflection coefficient at each frequency out of Touchstone text, in a single
 * pass over its lines. Keywords and the option line set the Reader's state, and the first data
 * line fixes from it where the port's two numbers stand. Data lines then fill one frequency at a
 * time, and each full one is converted and appended to the result. The first error stops the pass
 * with a message that names the file and, where one is known, the line.
 */
#include "host/files/touchstone.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <version>

#include "host/files/input_file.h"

namespace host {
namespace {

enum class Parameter { s, y, z, g, h };
enum class Format { ri, ma, db };
// Which cells of the port matrix the data lists. A triangle has n(n+1)/2 pairs instead of n*n.
enum class Matrix { full, lower, upper };

// The carriage return counts as a blank, so lines ending in CR LF are trimmed like others.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first blank-separated token of `text`; empty at the end.
std::string_view next_token(std::string_view& text) {
  std::size_t begin = 0;
  while (begin < text.size() && is_blank(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < text.size() && !is_blank(text[end])) ++end;
  const std::string_view token = text.substr(begin, end - begin);
  text.remove_prefix(end);
  return token;
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lower case, runs of blanks as one blank: how keywords and options compare.
std::string folded(std::string_view text) {
  std::string out;
  for (const char c : trimmed(text)) {
    if (is_blank(c)) {
      // `out` is not empty here: the trimmed text starts with a character that is not blank.
      if (out.back() != ' ') out += ' ';
    } else {
      out += lower_ascii(c);
    }
  }
  return out;
}

// A token as a message shows it: control and non-ASCII bytes escaped, long
// tokens cut short.
std::string quoted(std::string_view token) {
  constexpr std::size_t longest = 24;
  std::string out = "\"";
  for (std::size_t i = 0; i < token.size(); ++i) {
    // The limit counts bytes of the token, not of the message, where an escaped byte takes four
    // characters.
    if (i == longest) {
      out += "...";
      break;
    }
    // Unsigned, so that a byte above 127 is escaped as two hexadecimal digits and not as a
    // negative number.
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

// Ten significant digits without trailing zeros, so 50 shows as "50" and 14.2 as "14.2".
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string count_text(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A whole token as a finite decimal number: sign, digits with a point,
// exponent. Nothing else (no "inf", no hexadecimal), in every build.
bool parse_number(std::string_view token, double& value) {
  if (token.empty()) return false;
  // Checked first because both from_chars and strtod would accept words such as "inf" and "nan".
  for (const char c : token)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return false;
  const char* first = token.data();
  const char* const last = first + token.size();
  // from_chars takes no leading plus, so it is skipped here. A second sign after it is refused, or
  // "+-5" would read as -5.
  if (*first == '+') {
    ++first;
    if (first == last || *first == '-' || *first == '+') return false;
  }
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(first, last, value);
  // A number must use up the whole token: "1.5.2" and "1e" stop early and fail.
  if (end != last) return false;
  // On a range error from_chars leaves `value` unset, so strtod has to supply it.
  if (error == std::errc::result_out_of_range) {
    // Too small for a double reads as 0 or a subnormal; too large fails below.
    const std::string copy(first, last);
    value = std::strtod(copy.c_str(), nullptr);
  } else if (error != std::errc()) {
    return false;
  }
#else
  // This library has no floating-point from_chars.
  const std::string copy(first, last);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
#endif
  return std::isfinite(value);
}

// A minus sign is accepted, so callers check the range themselves. A plus sign, "5.0" and a number
// too large for the type fail.
bool parse_count(std::string_view text, long long& value) {
  text = trimmed(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The N of a name ending in .sNp (any case), or 0.
int ports_from_name(std::string_view name) {
  // The directories go first, so that a dot in one of them is not taken for the ending's.
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view ending = name.substr(dot + 1);
  if (ending.size() < 3 || lower_ascii(ending.front()) != 's' || lower_ascii(ending.back()) != 'p')
    return 0;
  // "filter.S12P" leaves "12" here and gives 12; ".s0p" or a number too large for an int gives 0,
  // which means unknown.
  const std::string_view digits = ending.substr(1, ending.size() - 2);
  int ports = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ports);
  if (error != std::errc() || end != digits.data() + digits.size() || ports < 1) return 0;
  return ports;
}

// Serves for one read: the state is not reset, and the result is moved out afterwards. It keeps
// views of the text and the name, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view text, std::string_view name, int port)
      : text_(text), name_(name), port_(port), ports_(ports_from_name(name)) {}

  // False with the message in `error`.
  bool read();

  PortReflection result;
  std::string error;

 private:
  bool next_line(std::string_view& content);
  bool fail(int line, const std::string& what);
  bool keyword(std::string_view content);
  bool reference(std::string_view rest);
  bool option_line(std::string_view content);
  bool prepare_layout();
  bool data_line(std::string_view content);
  bool complete_frequency();
  bool short_frequency();
  bool finish();
  std::string port_words() const { return count_text(ports_, "port", "ports"); }

  std::string_view text_;
  std::size_t at_ = 0;  // start of the next line; past the end when there is none
  int line_ = 0;
  std::string_view name_;
  int port_;

  int version_ = 1;
  bool option_seen_ = false;
  // The line numbers kept for messages stay 0 until their keyword or option line is seen, and fail
  // then shows none.
  int option_line_ = 0;
  double unit_hz_ = 1e9;  // the format's defaults: GHz S MA R 50
  Parameter parameter_ = Parameter::s;
  Format format_ = Format::ma;
  double resistance_ = 50;
  // Taken from the file's name at first; [Number of Ports] replaces it. 0 means unknown.
  int ports_;
  int ports_line_ = 0;
  Matrix matrix_ = Matrix::full;
  // Empty unless [Reference] was given; the option line's R then holds for the port.
  std::vector<double> references_;
  // -1 while not declared, and then finish compares nothing.
  long long declared_frequencies_ = -1;
  int declared_line_ = 0;
  bool network_data_ = false;  // [Network Data] seen
  bool noise_ = false;         // in the noise data, which is skipped
  bool information_ = false;   // between [Begin Information] and [End Information]
  bool ended_ = false;         // [End] seen

  bool layout_ready_ = false;
  std::uint64_t per_frequency_ = 0;  // numbers of one frequency, the frequency included
  std::uint64_t first_ = 0;          // where S_NN's two numbers start among them

  std::uint64_t filled_ = 0;  // numbers of the frequency being read
  int frequency_line_ = 0;
  double frequency_ = 0;
  // The wanted port's pair, picked up as it passes; the frequency's other numbers are parsed but
  // not kept.
  double first_number_ = 0;
  double second_number_ = 0;
  std::vector<double> values_;
};

// Returns false in every case, so a caller can report and give up in one statement.
bool Reader::fail(int line, const std::string& what) {
  error = std::string(name_) + ":";
  if (line > 0) error += std::to_string(line) + ":";
  error += " " + what;
  return false;
}

bool Reader::next_line(std::string_view& content) {
  // A start equal to the size still gives one empty line, after a final newline for instance. For
  // "a\nb" the starts are 0 and 2, then 4, which is past the size of 3.
  if (at_ > text_.size()) return false;
  std::size_t end = text_.find('\n', at_);
  if (end == std::string_view::npos) end = text_.size();
  std::string_view raw = text_.substr(at_, end - at_);
  at_ = end + 1;
  ++line_;
  // A comment runs from '!' to the end of the line wherever it starts, inside a keyword line too.
  const std::size_t comment = raw.find('!');
  if (comment != std::string_view::npos) raw = raw.substr(0, comment);
  content = trimmed(raw);
  return true;
}

bool Reader::read() {
  std::string_view content;
  while (!ended_ && next_line(content)) {
    if (content.empty()) continue;
    if (information_) {
      // Without a ']' find gives npos, and adding 1 makes it 0, so the compared text is empty and
      // the line is skipped like the rest of the block.
      if (content[0] == '[' &&
          folded(content.substr(0, content.find(']') + 1)) == "[end information]")
        information_ = false;
      continue;
    }
    bool ok = true;
    if (content[0] == '[') {
      ok = keyword(content);
    } else if (content[0] == '#') {
      // Keywords and option lines are still handled inside noise data, so [End] is seen there;
      // only the number lines are passed over.
      ok = option_line(content);
    } else if (!noise_) {
      ok = data_line(content);
    }
    if (!ok) return false;
  }
  // Reached at [End] or at the end of the text; what follows [End] is not looked at.
  return finish();
}

bool Reader::keyword(std::string_view content) {
  const std::size_t close = content.find(']');
  if (close == std::string_view::npos)
    return fail(line_, "keyword " + quoted(content) + " has no closing ]");
  const std::string key = folded(content.substr(1, close - 1));
  const std::string_view rest = trimmed(content.substr(close + 1));
  const std::string shown = "[" + std::string(trimmed(content.substr(1, close - 1))) + "]";
  // A frequency that is only partly read counts as data too. Keywords that would shift the layout
  // are refused from then on, because prepare_layout runs only once.
  const bool data_begun = !result.frequency_hz.empty() || filled_ > 0;

  if (key == "version") {
    double version = 0;
    if (!parse_number(rest, version) || version < 1 || version >= 3)
      return fail(line_, "version " + quoted(rest) + " is neither 1.x nor 2.x");
    if (data_begun) return fail(line_, "[Version] comes after the data");
    // Only the major version matters later: 1.1 becomes 1 and 2.1 becomes 2.
    version_ = version < 2 ? 1 : 2;
    return true;
  }
  if (key == "number of ports") {
    long long ports = 0;
    // The upper bound keeps the conversion to int below from changing the number.
    if (!parse_count(rest, ports) || ports < 1 || ports > std::numeric_limits<int>::max())
      return fail(line_, "[Number of Ports] " + quoted(rest) + " is not a number of ports");
    if (data_begun) return fail(line_, "[Number of Ports] comes after the data");
    ports_ = static_cast<int>(ports);
    ports_line_ = line_;
    return true;
  }
  if (key == "two-port data order") {
    if (rest != "12_21" && rest != "21_12")
      return fail(line_, "[Two-Port Data Order] " + quoted(rest) + " is neither 12_21 nor 21_12");
    // The order moves S12 and S21 only; the reflections stay in place.
    return true;
  }
  if (key == "number of frequencies") {
    long long count = 0;
    if (!parse_count(rest, count) || count < 1)
      return fail(line_, "[Number of Frequencies] " + quoted(rest) + " is not a positive count");
    // Compared with the data in finish, so the keyword may stand before or after it.
    declared_frequencies_ = count;
    declared_line_ = line_;
    return true;
  }
  if (key == "number of noise frequencies") {
    long long count = 0;
    if (!parse_count(rest, count) || count < 0)
      return fail(line_, "[Number of Noise Frequencies] " + quoted(rest) + " is not a count");
    return true;
  }
  if (key == "reference") {
    if (data_begun) return fail(line_, "[Reference] comes after the data");
    return reference(rest);
  }
  if (key == "matrix format") {
    const std::string format = folded(rest);
    if (format == "full") {
      matrix_ = Matrix::full;
    } else if (format == "lower") {
      matrix_ = Matrix::lower;
    } else if (format == "upper") {
      matrix_ = Matrix::upper;
    } else {
      return fail(line_, "[Matrix Format] " + quoted(rest) + " is not Full, Lower or Upper");
    }
    if (data_begun) return fail(line_, "[Matrix Format] comes after the data");
    return true;
  }
  if (key == "mixed-mode order")
    return fail(line_,
                "mixed-mode data ([Mixed-Mode Order]) has no single-port reflection to read");
  if (key == "network data") {
    network_data_ = true;
    return true;
  }
  if (key == "noise data") {
    // Noise data cannot begin in the middle of a frequency; the error names the line where that
    // frequency started.
    if (filled_ > 0) return short_frequency();
    noise_ = true;
    return true;
  }
  if (key == "begin information") {
    information_ = true;
    return true;
  }
  // Reached only without an open information block, since read handles the closing keyword itself.
  // It is accepted and has no effect.
  if (key == "end information") return true;
  if (key == "end") {
    ended_ = true;
    return true;
  }
  return fail(line_, "unknown keyword " + quoted(shown));
}

// One reference impedance per port, on the keyword's line and those below.
bool Reader::reference(std::string_view rest) {
  // The count says when the list is complete, so it must come from the name or from a [Number of
  // Ports] above this keyword.
  if (ports_ < 1) return fail(line_, "[Reference] before the number of ports is known");
  // Reading on moves line_, while a list that is too short is reported at its keyword.
  const int keyword_line = line_;
  // A second [Reference] replaces the first instead of adding to it.
  references_.clear();
  std::string_view part = rest;
  for (;;) {
    for (std::string_view token = next_token(part); !token.empty(); token = next_token(part)) {
      if (references_.size() == static_cast<std::size_t>(ports_))
        return fail(line_, "[Reference] gives more than " + port_words() + " need");
      double ohm = 0;
      if (!parse_number(token, ohm))
        return fail(line_, "reference impedance " + quoted(token) + " is not a number");
      if (!(ohm > 0))
        return fail(line_, "reference impedance " + number_text(ohm) + " ohm of port " +
                               std::to_string(references_.size() + 1) + " is not positive");
      references_.push_back(ohm);
    }
    // Checked once a line is used up, so a surplus number on that line is an error, while the line
    // after a complete list is left for read.
    if (references_.size() == static_cast<std::size_t>(ports_)) return true;
    // Blank and comment lines inside the list are passed over; a keyword, an option line or the
    // end of the text cuts it short.
    if (!next_line(part) || (!part.empty() && (part[0] == '[' || part[0] == '#')))
      return fail(keyword_line, "[Reference] gives " + std::to_string(references_.size()) +
                                    " of the reference impedances of " + port_words());
  }
}

bool Reader::option_line(std::string_view content) {
  if (option_seen_) return true;  // only the first option line counts
  option_seen_ = true;
  option_line_ = line_;
  std::string_view options = content.substr(1);
  // Options may come in any order, and those not given keep their defaults. "# MHz S RI R 50" sets
  // the unit to 1e6, S parameters, real and imaginary pairs, and 50 ohm.
  for (std::string_view token = next_token(options); !token.empty(); token = next_token(options)) {
    const std::string option = folded(token);
    if (option == "hz") {
      unit_hz_ = 1;
    } else if (option == "khz") {
      unit_hz_ = 1e3;
    } else if (option == "mhz") {
      unit_hz_ = 1e6;
    } else if (option == "ghz") {
      unit_hz_ = 1e9;
    } else if (option == "s") {
      parameter_ = Parameter::s;
    } else if (option == "y") {
      parameter_ = Parameter::y;
    } else if (option == "z") {
      parameter_ = Parameter::z;
    } else if (option == "g") {
      parameter_ = Parameter::g;
    } else if (option == "h") {
      parameter_ = Parameter::h;
    } else if (option == "ri") {
      format_ = Format::ri;
    } else if (option == "ma") {
      format_ = Format::ma;
    } else if (option == "db") {
      format_ = Format::db;
    } else if (option == "r") {
      // Takes the value from the same view, so the loop goes on with the token after it.
      const std::string_view value = next_token(options);
      if (value.empty()) return fail(line_, "option R has no reference impedance after it");
      if (!parse_number(value, resistance_))
        return fail(line_, "reference impedance " + quoted(value) + " is not a number");
      if (!(resistance_ > 0))
        return fail(line_,
                    "reference impedance " + number_text(resistance_) + " ohm is not positive");
    } else {
      return fail(line_, "unknown option " + quoted(token));
    }
  }
  return true;
}

// Works out how many numbers make up one frequency and which two belong to the port. It runs at
// the first data line, when the keywords it depends on have been read.
bool Reader::prepare_layout() {
  if (ports_ < 1)
    return fail(line_,
                "the number of ports is unknown: no [Number of Ports], and the name "
                "does not end in .sNp");
  if (port_ < 1 || port_ > ports_)
    return fail(ports_line_,
                "there is no port " + std::to_string(port_) + ": the file has " + port_words());
  if (parameter_ == Parameter::g || parameter_ == Parameter::h)
    return fail(option_line_,
                "hybrid (G or H) parameters give no reflection; S, Z or Y can be read");
  // With more ports the reflection depends on the whole matrix, not on the port's diagonal element
  // alone.
  if (parameter_ != Parameter::s && ports_ > 1)
    return fail(option_line_, std::string(parameter_ == Parameter::z ? "Z" : "Y") + " data of " +
                                  port_words() + ": Z and Y data are read for one port only");
  // 64 bits hold the counts even for the largest port number an int can take, where n * n would
  // overflow an int.
  const auto n = static_cast<std::uint64_t>(ports_);
  const auto i = static_cast<std::uint64_t>(port_);
  std::uint64_t pairs = n * n;
  // Counts the pairs before the diagonal one, row by row. Port 2 of a full two-port has 3 before
  // it, so its numbers are at 7 and 8 of the 9.
  std::uint64_t diagonal = (i - 1) * n + (i - 1);
  if (matrix_ == Matrix::lower) {
    pairs = n * (n + 1) / 2;
    // Row i of the lower triangle has i pairs, so the rows above port 3 hold 3, and 2 more precede
    // the diagonal: 5.
    diagonal = (i - 1) * i / 2 + (i - 1);
  } else if (matrix_ == Matrix::upper) {
    pairs = n * (n + 1) / 2;
    // The rows of the upper triangle shrink by one each: for 3 ports, port 2 comes after 3 pairs
    // and port 3 after 5. For port 1 the unsigned i - 2 wraps, but it is multiplied by 0.
    diagonal = (i - 1) * n - (i - 1) * (i - 2) / 2;
  }
  per_frequency_ = 1 + 2 * pairs;
  first_ = 1 + 2 * diagonal;
  // [Reference] takes precedence over the option line's R. The index is in range because the port
  // was checked above.
  result.reference_ohm = references_.empty() ? resistance_ : references_[port_ - 1];
  result.port = port_;
  result.port_count = ports_;
  layout_ready_ = true;
  return true;
}

// Adds one line to the frequency being read, or starts the next. A full three-port frequency has
// 19 numbers, which may come as lines of 7, 6 and 6: only the line with the frequency itself has
// an odd count, and this tells the two kinds apart.
bool Reader::data_line(std::string_view content) {
  if (version_ == 2 && !network_data_) return fail(line_, "data before [Network Data]");
  if (!layout_ready_ && !prepare_layout()) return false;
  values_.clear();
  for (std::string_view token = next_token(content); !token.empty(); token = next_token(content)) {
    double value = 0;
    if (!parse_number(token, value)) {
      // Text that fails at its very first number is probably another kind of file, so only then
      // does the message ask.
      const bool first_data = result.frequency_hz.empty() && filled_ == 0;
      return fail(line_, quoted(token) + " is not a number" +
                             (first_data ? " (is this a Touchstone file?)" : ""));
    }
    values_.push_back(value);
  }
  const std::uint64_t count = values_.size();
  const std::uint64_t per_frequency_numbers = per_frequency_ - 1;

  if (filled_ == 0) {
    // The line has at least one number, as read skips empty ones, so values_[0] exists and count -
    // 1 does not wrap.
    if (count % 2 == 0)
      return fail(line_, count_text(count - 1, "number", "numbers") +
                             " after the frequency: they come in pairs");
    const double frequency = values_[0] * unit_hz_;
    if (!std::isfinite(frequency))
      return fail(line_, "frequency " + number_text(values_[0]) + " is out of range");
    // Equal frequencies are refused too, which keeps the result strictly increasing.
    if (!result.frequency_hz.empty() && !(frequency > result.frequency_hz.back())) {
      // Version 1 two-port noise data starts at a frequency that does not
      // increase, with five numbers to a line.
      if (version_ == 1 && ports_ == 2 && count == 5) {
        noise_ = true;
        return true;
      }
      return fail(line_, "frequency " + number_text(values_[0]) + " is not above the " +
                             number_text(result.frequency_hz.back() / unit_hz_) + " of line " +
                             std::to_string(result.line.back()));
    }
    if (count > per_frequency_)
      return fail(line_, count_text(count - 1, "number", "numbers") +
                             " after the frequency, more than the " +
                             std::to_string(per_frequency_numbers) + " of " + port_words());
    frequency_ = frequency;
    frequency_line_ = line_;
  } else {
    // Pairs continue a frequency; an odd count starts the next one.
    if (count % 2 == 1) return short_frequency();
    if (filled_ + count > per_frequency_)
      return fail(line_, "this line takes the frequency of line " +
                             std::to_string(frequency_line_) + " past the " +
                             std::to_string(per_frequency_numbers) + " numbers of " + port_words());
  }
  for (std::size_t k = 0; k < values_.size(); ++k) {
    // The position within the whole frequency, not the line, so the pair is found on whichever
    // line it stands.
    const std::uint64_t at = filled_ + k;
    if (at == first_) first_number_ = values_[k];
    if (at == first_ + 1) second_number_ = values_[k];
  }
  filled_ += count;
  return filled_ == per_frequency_ ? complete_frequency() : true;
}

bool Reader::complete_frequency() {
  // Reset before the conversion, so that the next data line starts a new frequency.
  filled_ = 0;
  std::complex<double> value;
  if (format_ == Format::ri) {
    value = {first_number_, second_number_};
  } else {
    // Decibels are of a magnitude, hence the 20: -20 dB gives 0.1. Angles are in degrees.
    const double magnitude =
        format_ == Format::ma ? first_number_ : std::pow(10.0, first_number_ / 20);
    const double angle = second_number_ * (std::numbers::pi / 180);
    value = {magnitude * std::cos(angle), magnitude * std::sin(angle)};
  }
  // A comma parts the indices from port 10 on: "S11" is port 1, "S10,10" port 10.
  const std::string diagonal =
      std::to_string(port_) + (port_ < 10 ? "" : ",") + std::to_string(port_);
  if (!std::isfinite(value.real()) || !std::isfinite(value.imag()))
    return fail(frequency_line_, "S" + diagonal + " is out of range");

  // Version 1 normalises Z and Y to R; version 2 gives ohm and siemens.
  const double reference = result.reference_ohm;
  std::complex<double> gamma = value;
  if (parameter_ != Parameter::s) {
    // In version 2, 100 ohm against 50 gives z = 2 and a reflection of 1/3; 0.01 siemens gives y =
    // 0.5 and the same 1/3.
    const std::complex<double> z = parameter_ == Parameter::z
                                       ? (version_ == 1 ? value : value / reference)
                                       : (version_ == 1 ? value : value * reference);
    // Z: gamma = (z - 1) / (z + 1); Y: gamma = (1 - y) / (1 + y).
    const std::complex<double> below = z + 1.0;
    // Tested before the division, so that this case gets a message of its own instead of the
    // general one below.
    if (below == 0.0)
      return fail(frequency_line_,
                  "an impedance of minus the reference impedance has no reflection coefficient");
    gamma = parameter_ == Parameter::z ? (z - 1.0) / below : (1.0 - z) / below;
    if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag()))
      return fail(frequency_line_, "the value is out of range");
  }
  // The three lists grow together, so one index holds for a frequency, its reflection and its
  // line.
  result.frequency_hz.push_back(frequency_);
  result.gamma.push_back(gamma);
  result.line.push_back(frequency_line_);
  return true;
}

// Call only while a frequency is partly read: with filled_ at 0 the unsigned subtraction would
// wrap.
bool Reader::short_frequency() {
  return fail(frequency_line_, count_text(filled_ - 1, "number", "numbers") +
                                   " after the frequency, fewer than the " +
                                   std::to_string(per_frequency_ - 1) + " that " + port_words() +
                                   " need");
}

bool Reader::finish() {
  // The text may end in the middle of a frequency, which no later line would reveal.
  if (filled_ > 0) return short_frequency();
  if (result.frequency_hz.empty()) return fail(0, "no network data (is this a Touchstone file?)");
  if (declared_frequencies_ >= 0 &&
      static_cast<std::size_t>(declared_frequencies_) != result.frequency_hz.size())
    return fail(declared_line_, "[Number of Frequencies] is " +
                                    std::to_string(declared_frequencies_) + ", the data has " +
                                    std::to_string(result.frequency_hz.size()));
  return true;
}

}  // namespace

// The text and the name are needed only during the call; the result and the message own what they
// hold.
Result<PortReflection> read_touchstone(std::string_view text, std::string_view name, int port) {
  Reader reader(text, name, port);
  if (!reader.read()) return Failure{std::move(reader.error)};
  return std::move(reader.result);
}

Result<PortReflection> read_touchstone_file(const std::string& path, int port) {
  const auto text = read_whole_file(path);
  if (!text) return Failure{path + ": " + text.error()};
  // The path serves as the name too: it begins the messages, and its .sNp ending gives the number
  // of ports.
  return read_touchstone(*text, path, port);
}

}  // namespace host
