// The words of the Touchstone format: its keywords, the words of its option
// line and of [Matrix Format], one table each, compared in any case.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/touchstone/touchstone_lexer.h"

namespace host::touchstone {

enum class Keyword {
  version,
  number_of_ports,
  two_port_data_order,
  number_of_frequencies,
  number_of_noise_frequencies,
  reference,
  matrix_format,
  mixed_mode_order,
  network_data,
  noise_data,
  begin_information,
  end_information,
  end,
};

struct KeywordRow {
  std::string_view name;  // between the brackets, lower case
  Keyword keyword;
  bool once;         // a file gives it at most once
  bool takes_value;  // something follows it on its line
};

inline constexpr KeywordRow keyword_table[] = {
    {"version", Keyword::version, true, true},
    {"number of ports", Keyword::number_of_ports, true, true},
    {"two-port data order", Keyword::two_port_data_order, true, true},
    {"number of frequencies", Keyword::number_of_frequencies, true, true},
    {"number of noise frequencies", Keyword::number_of_noise_frequencies, true, true},
    {"reference", Keyword::reference, true, true},
    {"matrix format", Keyword::matrix_format, true, true},
    {"mixed-mode order", Keyword::mixed_mode_order, true, true},
    {"network data", Keyword::network_data, true, false},
    {"noise data", Keyword::noise_data, true, false},
    {"begin information", Keyword::begin_information, false, false},
    {"end information", Keyword::end_information, false, false},
    {"end", Keyword::end, true, false},
};

enum class Parameter { s, y, z, g, h };
enum class Format { ri, ma, db };

// What a word of the option line sets; each group at most once.
enum class OptionGroup { unit, parameter, format, reference };

struct OptionWord {
  std::string_view name;  // lower case
  OptionGroup group;
  double unit_hz = 0;                  // for OptionGroup::unit
  Parameter parameter = Parameter::s;  // for OptionGroup::parameter
  Format format = Format::ma;          // for OptionGroup::format
};

inline constexpr OptionWord option_words[] = {
    {"hz", OptionGroup::unit, 1},
    {"khz", OptionGroup::unit, 1e3},
    {"mhz", OptionGroup::unit, 1e6},
    {"ghz", OptionGroup::unit, 1e9},
    {"s", OptionGroup::parameter, 0, Parameter::s},
    {"y", OptionGroup::parameter, 0, Parameter::y},
    {"z", OptionGroup::parameter, 0, Parameter::z},
    {"g", OptionGroup::parameter, 0, Parameter::g},
    {"h", OptionGroup::parameter, 0, Parameter::h},
    {"ri", OptionGroup::format, 0, Parameter::s, Format::ri},
    {"ma", OptionGroup::format, 0, Parameter::s, Format::ma},
    {"db", OptionGroup::format, 0, Parameter::s, Format::db},
    {"r", OptionGroup::reference},  // followed by the reference impedance
};

// How a group is named in a message.
inline constexpr std::string_view option_group_names[] = {"frequency unit", "parameter", "format",
                                                          "reference impedance"};

enum class Matrix { full, lower, upper };

struct MatrixRow {
  std::string_view name;  // lower case
  Matrix matrix;
};

inline constexpr MatrixRow matrix_formats[] = {
    {"full", Matrix::full},
    {"lower", Matrix::lower},
    {"upper", Matrix::upper},
};

// The row of `table` whose first member names `text`, or none.
template <typename Row, std::size_t N>
const Row* find_word(const Row (&table)[N], std::string_view text) {
  for (const Row& row : table)
    if (same_words(text, row.name)) return &row;
  return nullptr;
}

}  // namespace host::touchstone
