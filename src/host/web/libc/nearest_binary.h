// Decimal text to the nearest double or float, ties to even, read as
// strtod and strtof read it: blanks first, a sign, then digits with a point
// and an exponent, or "inf", "infinity", "nan" or "nan(...)" in any case;
// `end` (when given) is set past what was read, or to `text` when nothing
// was. Hexadecimal numbers are not read: nothing the program hands over is
// one. The page uses these as its strtod and strtof (web/libc_decimal.cpp):
// the C library's bring a quadruple-precision arithmetic in software.
#pragma once

namespace host {

double nearest_double(const char* text, char** end);
float nearest_float(const char* text, char** end);

}  // namespace host
