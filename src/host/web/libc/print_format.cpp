/*
 * Writes a printf format and its arguments as text, cut to fit the caller's buffer. format_text
 * reads each conversion into a Spec, fetches the argument by its length modifiers and builds the
 * whole result in one string before copying. Numbers go through put_integer or put_double, which
 * make a sign or base prefix and a body; put then pads the two to the width. Doubles are rounded
 * from their exact digits, and a conversion not handled here stops the program.
 */
#include "host/web/libc/print_format.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "host/web/libc/decimal_digits.h"

namespace host {
namespace {

// One conversion's request, started afresh at each percent sign. No precision (-1) must stay
// distinct from 0: "%d" writes 0 as "0", "%.0d" writes nothing.
struct Spec {
  bool left = false, plus = false, space = false, alternate = false, zero = false;
  int width = 0;
  int precision = -1;  // none given
  char conversion = 0;
};

// `body` (digits, point, exponent) after `prefix` (sign, 0x), padded to
// the width.
void put(std::string& out, const Spec& spec, const std::string& prefix, const std::string& body,
         bool zero_pad) {
  const std::size_t length = prefix.size() + body.size();
  const std::size_t pad = spec.width > int(length) ? std::size_t(spec.width) - length : 0;
  // Blanks go before the prefix, zeros between it and the body: -42 is "   -42" with "%6d" and
  // "-00042" with "%06d". The left flag overrides zero padding.
  if (!spec.left && !(zero_pad && spec.zero)) out.append(pad, ' ');
  out += prefix;
  if (!spec.left && zero_pad && spec.zero) out.append(pad, '0');
  out += body;
  if (spec.left) out.append(pad, ' ');
}

void put_integer(std::string& out, Spec spec, std::uintmax_t magnitude, bool negative) {
  const char c = spec.conversion;
  const bool is_signed = c == 'd' || c == 'i';
  const unsigned base = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10;
  const char* figures = c == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string digits;
  for (std::uintmax_t m = magnitude; m != 0; m /= base)
    digits.insert(digits.begin(), figures[m % base]);
  // Zero leaves the loop above without digits; this minimum supplies its "0", unless the precision
  // is 0.
  const std::size_t least = spec.precision < 0 ? 1 : std::size_t(spec.precision);
  if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
  // The octal mark is a leading zero, added only where the precision has not already put one: 8 is
  // "010" both with "%#o" and with "%#.3o".
  if (c == 'o' && spec.alternate && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");
  std::string prefix;
  if (is_signed) prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  if (base == 16 && spec.alternate && magnitude != 0) prefix = c == 'X' ? "0X" : "0x";
  // A given precision turns zero padding off: "%05.3d" of 7 is "  007".
  put(out, spec, prefix, digits, spec.precision < 0);
}

// The digits of `kept` (value kept.digits * 10^kept.exponent) with the
// point `decimals` places from the right, at least one digit before it.
std::string fixed_text(const DecimalDigits& kept, int decimals, bool point) {
  std::string digits = kept.digits;
  const int zeros = kept.exponent + decimals;  // exponent of the last digit written
  // Zeros are added when more places are asked for than the exact digits reach: 1.0 ends at place
  // 52, so "%.60f" adds 8.
  if (zeros > 0) digits.append(std::size_t(zeros), '0');
  // Fills up to one digit before the point, so 5 at exponent -2 with two decimals goes from "005"
  // to "0.05". A value rounded to nothing becomes all zeros here.
  if (int(digits.size()) < decimals + 1)
    digits.insert(0, std::size_t(decimals + 1) - digits.size(), '0');
  if (decimals > 0 || point) digits.insert(digits.size() - std::size_t(decimals), ".");
  return digits;
}

std::string scientific_text(const DecimalDigits& kept, int decimals, bool point, bool upper) {
  // A carry leaves one digit too many, a final zero: 9.96 with "%.1e" is kept as "100" and cut to
  // "10". The exponent below counts all three digits, so the text is "1.0e+01".
  std::string digits = kept.digits.substr(0, std::size_t(decimals) + 1);
  digits.append(std::size_t(decimals) + 1 - digits.size(), '0');
  const int exponent = kept.digits.empty() ? 0 : kept.exponent + int(kept.digits.size()) - 1;
  std::string text = digits.substr(0, 1);
  if (decimals > 0 || point) text += '.';
  text += digits.substr(1);
  text += upper ? 'E' : 'e';
  text += exponent < 0 ? '-' : '+';
  const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
  if (power.size() < 2) text += '0';
  return text + power;
}

void put_double(std::string& out, const Spec& spec, double value) {
  const char c = spec.conversion;
  const bool upper = c == 'E' || c == 'F' || c == 'G';
  // signbit, not a comparison with zero, so that -0.0 keeps its minus.
  const std::string sign = std::signbit(value) ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  if (!std::isfinite(value)) {
    put(out, spec, sign, std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"),
        false);
    return;
  }
  const DecimalDigits exact = exact_digits(value);
  const int count = int(exact.digits.size());
  int precision = spec.precision < 0 ? 6 : spec.precision;
  std::string body;
  if (c == 'f' || c == 'F') {
    // count + exact.exponent is the number of digits before the point, zero or less for values
    // below 0.1. For 12.75 with one decimal it is 2, so 3 digits are kept: "128", written "12.8".
    body = fixed_text(rounded_digits(exact, count + exact.exponent + precision), precision,
                      spec.alternate);
  } else if (c == 'e' || c == 'E') {
    body = scientific_text(rounded_digits(exact, precision + 1), precision, spec.alternate, upper);
  } else {
    if (precision == 0) precision = 1;
    const DecimalDigits kept = rounded_digits(exact, precision);
    // The choice of style rests on the rounded value: 999999.5 with "%g" rounds up to 1000000,
    // whose exponent 6 is not below the precision 6, so it is written "1e+06".
    const int exponent = kept.digits.empty() ? 0 : kept.exponent + int(kept.digits.size()) - 1;
    if (exponent < precision && exponent >= -4) {
      const int decimals = precision - 1 - exponent;
      // Rounded again from the exact digits, not from `kept`, so that the value is rounded only
      // once.
      body = fixed_text(rounded_digits(exact, count + exact.exponent + decimals), decimals,
                        spec.alternate);
    } else {
      body = scientific_text(kept, precision - 1, spec.alternate, upper);
    }
    // Without a point the final zeros are part of the value, as in "100000", and must stay. With
    // one, the exponent is set aside while zeros are dropped: "1.50000e+10" becomes "1.5e+10".
    if (!spec.alternate && body.find('.') != std::string::npos) {
      const std::size_t e = body.find_first_of("eE");
      const std::string power = e == std::string::npos ? "" : body.substr(e);
      std::string figures = body.substr(0, e);
      while (figures.back() == '0') figures.pop_back();
      if (figures.back() == '.') figures.pop_back();
      body = figures + power;
    }
  }
  put(out, spec, sign, body, true);
}

}  // namespace

// Returns the length of the full text even when it was cut; with size 0 it only measures and
// leaves `out` untouched.
int format_text(char* out, std::size_t size, const char* format, std::va_list arguments) {
  std::string text;
  for (const char* f = format; *f; ++f) {
    if (*f != '%') {
      text += *f;
      continue;
    }
    Spec spec;
    // Looks one character ahead, so f ends on the last flag, or on the percent sign, and the step
    // after the loop reaches the width.
    for (;; ++f) {
      const char flag = f[1];
      if (flag == '-')
        spec.left = true;
      else if (flag == '+')
        spec.plus = true;
      else if (flag == ' ')
        spec.space = true;
      else if (flag == '#')
        spec.alternate = true;
      else if (flag == '0')
        spec.zero = true;
      else
        break;
    }
    ++f;
    if (*f == '*') {
      spec.width = va_arg(arguments, int);
      // A negative width argument means the left flag and its magnitude; a negative precision
      // argument, further down, counts as none given.
      if (spec.width < 0) {
        spec.left = true;
        spec.width = -spec.width;
      }
      ++f;
    }
    for (; *f >= '0' && *f <= '9'; ++f) spec.width = spec.width * 10 + (*f - '0');
    if (*f == '.') {
      ++f;
      spec.precision = 0;
      if (*f == '*') {
        spec.precision = va_arg(arguments, int);
        if (spec.precision < 0) spec.precision = -1;
        ++f;
      }
      for (; *f >= '0' && *f <= '9'; ++f) spec.precision = spec.precision * 10 + (*f - '0');
    }
    // h and hh narrow what was passed as an int; l, ll, j, z and t widen it.
    int longs = 0, shorts = 0;
    for (;; ++f) {
      if (*f == 'h')
        ++shorts;
      else if (*f == 'l')
        ++longs;
      else if (*f == 'j')
        longs = 2;
      else if (*f == 'z' || *f == 't')
        longs = sizeof(std::size_t) == sizeof(long long) ? 2 : 1;
      else
        break;
    }
    spec.conversion = *f;
    switch (*f) {
      case '%': text += '%'; break;
      case 'c': put(text, spec, "", std::string(1, char(va_arg(arguments, int))), true); break;
      case 's': {
        const char* s = va_arg(arguments, const char*);
        std::string item = s ? s : "(null)";
        if (spec.precision >= 0 && item.size() > std::size_t(spec.precision))
          item.resize(std::size_t(spec.precision));
        put(text, spec, "", item, true);
        break;
      }
      case 'd':
      case 'i': {
        // The type fetched must match the one passed, or the arguments after it are misread as
        // well.
        std::intmax_t n = longs >= 2   ? va_arg(arguments, long long)
                          : longs == 1 ? va_arg(arguments, long)
                                       : va_arg(arguments, int);
        // Narrowing comes after the fetch, since a short or char arrives as an int: "%hhd" of 300
        // writes 44.
        if (shorts == 1) n = short(n);
        if (shorts >= 2) n = static_cast<signed char>(n);
        // Negated as unsigned, because the least intmax_t has no positive counterpart and negating
        // it signed would overflow.
        const std::uintmax_t magnitude = n < 0 ? 0 - std::uintmax_t(n) : std::uintmax_t(n);
        put_integer(text, spec, magnitude, n < 0);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        std::uintmax_t n = longs >= 2   ? va_arg(arguments, unsigned long long)
                           : longs == 1 ? va_arg(arguments, unsigned long)
                                        : va_arg(arguments, unsigned);
        if (shorts == 1) n = static_cast<unsigned short>(n);
        if (shorts >= 2) n = static_cast<unsigned char>(n);
        put_integer(text, spec, n, false);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': put_double(text, spec, va_arg(arguments, double)); break;
      // Reached too when the format ends within a conversion, where *f is the closing null.
      default: __builtin_trap();
    }
  }
  if (size > 0) {
    // One place is held back for the null: "hello" with size 4 leaves "hel" and returns 5.
    const std::size_t written = text.size() < size ? text.size() : size - 1;
    text.copy(out, written);
    out[written] = '\0';
  }
  return int(text.size());
}

}  // namespace host
