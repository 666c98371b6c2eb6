// Numbers as text: the free form of a float (or double), and fixed fields.
#pragma once

#include <string>

namespace smith {

// Shortest text with a sign position: " 3", "-1.5", " .5", " 1.234568E+07".
std::string free_format(float x);
// The same with 16 significant digits and "D" for the exponent.
std::string free_format(double x);

void print_number(float x);  // free form and one blank, at the cursor
void print_number_line(float x);
void format_number();  // text_reg = free form of num_reg, no blank for x >= 0
void format_fixed();   // text_reg = num_reg in width_reg chars, option_reg decimals

}  // namespace smith
