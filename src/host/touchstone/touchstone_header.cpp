// The header of a Touchstone file: its keywords, the option line and the
// reference impedances, each given once and before the data.
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "host/text/decimal_number.h"
#include "host/touchstone/touchstone_reader.h"

namespace host::touchstone {
namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "4x" or "2 3" leaves `end` short and fails, and a number too large for long long comes back as
// an error. A minus sign is accepted, so each caller checks the range itself.
bool parse_count(std::string_view text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// The N of a name ending in .sNp (any case), or 0.
int ports_from_name(std::string_view name) {
  // The directories go first, or a dot in one of them would pass for the ending: "run.s2p/data"
  // has to give 0.
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view ending = name.substr(dot + 1);
  // Three characters are the least that hold the s, one digit and the p. "board.s12p" leaves
  // "s12p" here and then the digits "12"; an ending such as "ts" is too short and gives 0.
  if (ending.size() < 3 || !same_words(ending.substr(0, 1), "s") ||
      !same_words(ending.substr(ending.size() - 1), "p"))
    return 0;
  const std::string_view digits = ending.substr(1, ending.size() - 2);
  int ports = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ports);
  // Zero, a number beyond int and digits with something after them, as in "s2xp", all give the
  // same 0 as a name without the ending.
  if (error != std::errc() || end != digits.data() + digits.size() || ports < 1) return 0;
  return ports;
}

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string count_text(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The content is taken to begin with its "[", which is dropped without a look. What stands between
// the brackets picks the row of keyword_table, and what follows them is the value, which may be
// empty here even for a keyword that takes one.
bool Reader::keyword(const TouchstoneLine& line) {
  const std::string_view content = line.content;
  const std::size_t close = content.find(']');
  if (close == std::string_view::npos)
    return fail(line.number, "keyword " + quoted_token(content) + " has no closing ]");
  const std::string_view inside = content.substr(1, close - 1);
  const std::string_view rest = trimmed(content.substr(close + 1));
  const std::string shown = "[" + std::string(trimmed(inside)) + "]";
  const KeywordRow* const row = find_word(keyword_table, inside);
  if (!row) return fail(line.number, "unknown keyword " + quoted_token(shown));
  // Line numbers start at 1, so 0 means not seen yet. The array is sized by Keyword::end, so that
  // has to stay the last enumerator: one added after it would index past the array.
  std::uint64_t& first = keyword_lines_[static_cast<std::size_t>(row->keyword)];
  if (row->once && first != 0)
    return fail(line.number, shown + " is given twice: first on line " + std::to_string(first));
  first = line.number;
  if (!row->takes_value && !rest.empty())
    return fail(line.number,
                quoted_token(rest) + " after " + shown + ", which stands alone on its line");
  return keyword_value(row->keyword, rest, shown);
}

// Checks the value before its place in the file, so a bad value is reported as such even after the
// data. Version, port count, references and matrix format are refused once data_begun(), because
// numbers already read would have been taken under the old settings.
bool Reader::keyword_value(Keyword keyword, std::string_view rest, std::string_view shown) {
  const std::uint64_t at = line_.number;
  const auto after_data = [&] { return fail(at, std::string(shown) + " comes after the data"); };
  switch (keyword) {
    case Keyword::version: {
      const auto version = read_decimal(rest);
      // Any minor version passes: 1.1 is kept as 1 and 2.1 as 2, while 0.9 and 3.0 are refused.
      if (!version || *version < 1 || *version >= 3)
        return fail(at, "version " + quoted_token(rest) + " is neither 1.x nor 2.x");
      if (data_begun()) return after_data();
      version_ = *version < 2 ? 1 : 2;
      return true;
    }
    case Keyword::number_of_ports: {
      long long ports = 0;
      if (!parse_count(rest, ports) || ports < 1 || ports > std::numeric_limits<int>::max())
        return fail(at, "[Number of Ports] " + quoted_token(rest) + " is not a number of ports");
      if (data_begun()) return after_data();
      // The reference impedances were counted by the ports known before.
      if (reference_line_ != 0)
        return fail(at, "[Number of Ports] comes after the [Reference] of line " +
                            std::to_string(reference_line_));
      // The range check above keeps the count within int, so the cast cannot change it.
      ports_ = static_cast<int>(ports);
      ports_line_ = at;
      return true;
    }
    case Keyword::two_port_data_order:
      if (rest != "12_21" && rest != "21_12")
        return fail(at,
                    "[Two-Port Data Order] " + quoted_token(rest) + " is neither 12_21 nor 21_12");
      // The order moves S12 and S21 only; the reflections stay in place.
      return true;
    case Keyword::number_of_frequencies: {
      long long count = 0;
      if (!parse_count(rest, count) || count < 1)
        return fail(at,
                    "[Number of Frequencies] " + quoted_token(rest) + " is not a positive count");
      // The member starts at -1 and a count below 1 is refused above, so a declared count can be
      // told from none.
      declared_frequencies_ = count;
      declared_line_ = at;
      return true;
    }
    // The count is checked for its form and then dropped, since noise data is skipped; 0 is
    // allowed here, unlike for the network's frequencies.
    case Keyword::number_of_noise_frequencies: {
      long long count = 0;
      if (!parse_count(rest, count) || count < 0)
        return fail(at, "[Number of Noise Frequencies] " + quoted_token(rest) + " is not a count");
      return true;
    }
    case Keyword::reference:
      if (data_begun()) return after_data();
      return reference(rest);
    case Keyword::matrix_format: {
      const MatrixRow* const format = find_word(matrix_formats, rest);
      if (!format)
        return fail(at, "[Matrix Format] " + quoted_token(rest) + " is not Full, Lower or Upper");
      if (data_begun()) return after_data();
      matrix_ = format->matrix;
      return true;
    }
    case Keyword::mixed_mode_order:
      return fail(at, "mixed-mode data ([Mixed-Mode Order]) has no single-port reflection to read");
    case Keyword::network_data: return true;
    case Keyword::noise_data:
      // A frequency that still lacks numbers would be cut off by the noise section, so it is dealt
      // with before noise_ is set. From then on plain_lines() is false and the fast path leaves
      // the lines alone.
      if (filled_ > 0) return short_frequency();
      noise_ = true;
      return true;
    case Keyword::begin_information: information_ = true; return true;
    case Keyword::end_information: information_ = false; return true;
    case Keyword::end: ended_ = true; return true;
  }
  return true;
}

// One reference impedance per port, on the keyword's line and those below.
bool Reader::reference(std::string_view rest) {
  // The port count decides when the list is complete, so it has to be known first. Setting
  // reference_line_ below then makes keyword_value refuse a later [Number of Ports].
  if (ports_ < 1) return fail(line_.number, "[Reference] before the number of ports is known");
  reference_line_ = line_.number;
  references_.clear();
  return more_references(rest);
}

// The reference impedances on a line; those still missing follow below.
bool Reader::more_references(std::string_view part) {
  // Goes on from what earlier lines gave. With 4 ports, "[Reference] 50 75" stores two and leaves
  // references_open_ set; "50 50" on the next line completes the list and clears it, and a fifth
  // number on either line is refused before it is read.
  for (std::string_view token = next_token(part); !token.empty(); token = next_token(part)) {
    if (references_.size() == static_cast<std::size_t>(ports_))
      return fail(line_.number, "[Reference] gives more than " + port_words() + " need");
    const auto ohm = read_decimal(token);
    if (!ohm)
      return fail(line_.number, "reference impedance " + quoted_token(token) + " is not a number");
    // Written as a negated comparison so that NaN, for which every comparison is false, would be
    // refused along with 0 and negative values.
    if (!(*ohm > 0))
      return fail(line_.number, "reference impedance " + number_text(*ohm) + " ohm of port " +
                                    std::to_string(references_.size() + 1) + " is not positive");
    references_.push_back(*ohm);
  }
  // A keyword with nothing after it stores no number and leaves the list open, so all values may
  // stand below it. While it is open plain_lines() is false, which keeps those numbers from being
  // read as data.
  references_open_ = references_.size() < static_cast<std::size_t>(ports_);
  return true;
}

// Names the line of the keyword, not the one where the list broke off, since the list may run over
// several lines.
bool Reader::references_missing() {
  return fail(reference_line_, "[Reference] gives " + std::to_string(references_.size()) +
                                   " of the reference impedances of " + port_words());
}

// Drops the line's first character and takes the words in any order, except that R is followed by
// its value. A group that is not named keeps its default: "# Hz S RI" leaves the resistance at 50.
bool Reader::option_line(std::string_view content) {
  if (option_line_ != 0)
    return fail(line_.number,
                "a second option line: the first is line " + std::to_string(option_line_));
  if (data_begun()) return fail(line_.number, "the option line comes after the data");
  option_line_ = line_.number;
  // Indexed by OptionGroup, so option_group_names has to keep the order of that enum. An empty
  // entry means the group is still open, as the tokens stored here are never empty.
  std::string_view given[std::size(option_group_names)];  // the word of each group
  std::string_view options = content.substr(1);
  for (std::string_view token = next_token(options); !token.empty(); token = next_token(options)) {
    const OptionWord* const word = find_word(option_words, token);
    if (!word) return fail(line_.number, "unknown option " + quoted_token(token));
    const auto group = static_cast<std::size_t>(word->group);
    // Two words of one group clash even when they agree: "S" after "S" is refused just as "Z"
    // after "S" is.
    if (!given[group].empty())
      return fail(line_.number, "option " + quoted_token(token) + " after " +
                                    quoted_token(given[group]) + ": one " +
                                    std::string(option_group_names[group]) + " only");
    given[group] = token;
    switch (word->group) {
      case OptionGroup::unit: unit_hz_ = word->unit_hz; break;
      case OptionGroup::parameter: parameter_ = word->parameter; break;
      case OptionGroup::format: format_ = word->format; break;
      case OptionGroup::reference: {
        // Takes the value from the same view as the loop, which then goes on behind it; otherwise
        // the 75 of "R 75" would be looked up as an option word.
        const std::string_view value = next_token(options);
        if (value.empty())
          return fail(line_.number, "option R has no reference impedance after it");
        const auto ohm = read_decimal(value);
        if (!ohm)
          return fail(line_.number,
                      "reference impedance " + quoted_token(value) + " is not a number");
        if (!(*ohm > 0))
          return fail(line_.number,
                      "reference impedance " + number_text(*ohm) + " ohm is not positive");
        resistance_ = *ohm;
        break;
      }
    }
  }
  return true;
}

}  // namespace host::touchstone
