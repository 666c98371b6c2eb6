// The number forms as first written (plain strings, the C library's pow and
// strtod), kept as the reference that the faster forms of
// services/number_format.cpp must equal character for character.
#pragma once

#include <string>

namespace reference {

std::string free_form(double x, int precision, char exponent_letter);
// format_fixed of `x` in `width` characters with `decimals` (the values of
// the width and option registers).
std::string fixed(float x, float width, float decimals);

}  // namespace reference
