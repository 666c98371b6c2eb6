// Numbers written as the shortest decimal text that reads back to the same
// value: what the hosts type into the calculator and write into files.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// Read back by strtof (as the calculator reads a typed number); "inf",
// "-inf" and "nan" for the values that are not finite.
std::string shortest_text(float value);
// Read back by strtod.
std::string shortest_text(double value);
// The same appended to `text`, without a string of its own: the files of
// a long sweep hold hundreds of thousands of numbers.
void append_shortest_text(std::string& text, double value);

// printf's "%.*f" (fixed) or "%.*e" of a finite `value` into `text` of
// `size` bytes: to_chars with a precision writes the same, without
// printf's locale and its parsing of a format.
enum class PrintfForm { fixed, scientific };
void printf_text(char* text, std::size_t size, double value, PrintfForm form, int precision);

}  // namespace host
